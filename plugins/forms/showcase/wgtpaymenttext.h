#pragma once

#include "wgtpaymentnumber.h"

// The entry screen on the full text keyboard, without the service-zone button.
class WgtPaymentText : public WgtPaymentNumber
{
    Q_OBJECT
public:
    explicit WgtPaymentText(QWidget* parent = nullptr);
};
