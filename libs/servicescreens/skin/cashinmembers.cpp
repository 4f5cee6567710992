// Members of the cash-in screen that every skin compiles against its own
// class header and designer form (a skin's wgttarvikform.h names the form).
#include "wgttarvik.h"
#include "wgttarvikform.h"

#include "cashin.h"

void WgtTarvik::setCommission(QString caption, QString value, bool visible)
{
    CashIn::setAmountPair(ui->lTextCommission, ui->lCommission, caption, value, visible);
}

void WgtTarvik::setToPay(QString caption, QString value, bool visible)
{
    CashIn::setAmountPair(ui->lTextToPay, ui->lToPay, caption, value, visible);
}

void WgtTarvik::setButtonsText(QString backText, QString nextText)
{
    ui->pbBack->setText(backText);
    ui->pbNext->setText(nextText);
}

void WgtTarvik::setHowToPayText(QString text)
{
    ui->lHowToPay->setText(text);
}

// A name without a label gives a null pointer from the lookup, so the call changes nothing.
void WgtTarvik::updateCustomAmount(QString name, QString value)
{
    if (QLabel* label = customAmountLabels.value(name))
        label->setText(value);
}

void WgtTarvik::setPaymentDescription(QString text)
{
    ui->lAmountDescription->setText(text);
}

// Hands over the same commission and to-pay value labels as setCommission and setToPay, but no
// captions and no visible flag, so those two remain the calls that pass them.
void WgtTarvik::setAmounts(QString amount, QString commission, QString toPay)
{
    CashIn::setAmounts(ui->lAmount, ui->lCommission, ui->lToPay, amount, commission, toPay);
}

// Sets only whether the buttons react; their captions come from setButtonsText, and the two calls
// can come in either order.
void WgtTarvik::setButtonsState(bool backEnabled, bool nextEnabled)
{
    ui->pbBack->setEnabled(backEnabled);
    ui->pbNext->setEnabled(nextEnabled);
}
