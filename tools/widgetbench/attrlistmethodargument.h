#pragma once

#include "abstractmethodargument.h"

#include <common/paymentattribute.h>

class QComboBox;

// Picks a sample payment attribute, or passes the whole sample list.
class AttrListMethodArgument : public AbstractMethodArgument
{
    Q_OBJECT
public:
    explicit AttrListMethodArgument(QWidget* parent = nullptr);

    static bool isSupportTypeName(const QString& typeName);
    QGenericArgument currentArg() override;

    QComboBox* comboBox() const { return m_comboBox; }

private:
    QComboBox* m_comboBox;
    PaymentAttributeList m_attributes;
};
