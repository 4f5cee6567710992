#include "wgtpaymenttext.h"

#include "keyboard.h"

WgtPaymentText::WgtPaymentText(QWidget* parent) : WgtPaymentNumber(Keyboard::TextFull, parent)
{
    showAdminButton(false);
}
