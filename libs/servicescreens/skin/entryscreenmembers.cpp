// Members of the number entry screen that every skin compiles against its
// own class header and designer form (a skin's wgtpaymentnumberform.h names
// the form): the same widgets by object name in each skin.
#include "wgtpaymentnumber.h"
#include "wgtpaymentnumberform.h"

#include "customerscreens.h"
#include "entryline.h"
#include "keyboard.h"

#include <interface/interfaceconstants.h>

void WgtPaymentNumber::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void WgtPaymentNumber::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void WgtPaymentNumber::setFieldCaption(QString caption)
{
    CustomerScreens::showFittedName(ui->lFieldCaption, caption);
}

void WgtPaymentNumber::setStep(qint32 number, qint32 count)
{
    ui->lStep->setText(EntryLine::stepText(tr("Step "), tr(" of "), number, count));
}

void WgtPaymentNumber::setFieldLimits(QString mask, int maxLength)
{
    EntryLine::setLimits(ui->leField, mask, maxLength);
}

void WgtPaymentNumber::setFieldText(QString text)
{
    EntryLine::setText(ui->leField, text);
}

void WgtPaymentNumber::enableNextButton(bool enabled)
{
    ui->pbNext->setEnabled(enabled);
}

void WgtPaymentNumber::setButtonsState(bool backVisible, bool backEnabled, bool nextVisible, bool nextEnabled)
{
    ui->pbBack->setVisible(backVisible);
    ui->pbBack->setEnabled(backEnabled);
    ui->pbNext->setVisible(nextVisible);
    ui->pbNext->setEnabled(nextEnabled);
}

void WgtPaymentNumber::setKeyboardType(int type)
{
    const int pad = EntryLine::numberPadType(type);
    if (pad >= 0)
        m_keyboard->setNumberType(pad);
}

void WgtPaymentNumber::setHtmlInfo(QString html)
{
    ui->lInfo->setText(html);
}

void WgtPaymentNumber::setTextInfo(QString name, QString logoPath, QString text)
{
    // The name is cut where it would push the panel's rows past its edges.
    CustomerScreens::showFittedPage(ui->lInfo, {name}, [logoPath, text](const QStringList& shown) {
        return EntryLine::textInfo(shown.first(), logoPath, text);
    });
}

void WgtPaymentNumber::onUserActive()
{
    emit resetFormTimeout(Interface::keyTimeoutMs);
}

void WgtPaymentNumber::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    CustomerScreens::releaseShift(m_keyboard);
    if (type == AbstractKeyboard::Backspace)
        on_pbDelete_clicked();
    else
        onKeyboardKeyClicked(QStringLiteral("\t"));
}
