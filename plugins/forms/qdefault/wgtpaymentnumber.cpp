#include "wgtpaymentnumber.h"
#include "entryline.h"
#include "keyboard.h"

#include <interface/interfaceconstants.h>

#include <QStyle>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtpaymentnumber15.h"
#else
#include "ui_wgtpaymentnumber17.h"
#endif

namespace {
const char* const zeroKey = "pbDigit_0";

// One row of the help panel: the spacers on both sides fix its height.
QString infoRow(int height, const QString& content)
{
    const QString spacer = QStringLiteral("<td><img src=\"..\" width=\"0\" height=\"%1\"></td>").arg(height);
    return QStringLiteral("<tr>") + spacer + QStringLiteral("<td align=\"center\" valign=\"middle\">") + content
           + QStringLiteral("</td>") + spacer + QStringLiteral("</tr>");
}
}

WgtPaymentNumber::WgtPaymentNumber(QWidget* parent)
    : AbstractWgtPaymentNumber(parent), ui(new QDEFAULT_FORM(WgtPaymentNumber))
{
    ui->setupUi(this);
    m_keyboard = new Keyboard(Keyboard::NumberWideZero, this);
    ui->fKeyboard->setFixedSize(m_keyboard->size());
    ui->fKeyboard->layout()->addWidget(m_keyboard);

    connect(m_keyboard, &AbstractKeyboard::userActive, this, &WgtPaymentNumber::onUserActive);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &WgtPaymentNumber::onKeyboardKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &WgtPaymentNumber::onActionButtonClicked);
    connect(m_keyboard, &AbstractKeyboard::clearClicked, this, &WgtPaymentNumber::onPadClear);
    connect(m_keyboard, &AbstractKeyboard::cancelClicked, this, [this] {
        emit resetFormTimeout(Interface::keyTimeoutMs);
        emit backClicked();
    });
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtPaymentText::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtPaymentText::onNextClick);
    connect(ui->leField, &QLineEdit::textChanged, this, &AbstractWgtPaymentNumber::onFieldChanged);
}

WgtPaymentNumber::~WgtPaymentNumber()
{
    delete ui;
}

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
    ui->lFieldCaption->setText(caption);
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

QString WgtPaymentNumber::getFieldText()
{
    return ui->leField->displayText();
}

void WgtPaymentNumber::enableNextButton(bool enabled)
{
    ui->pbNext->setEnabled(enabled);
}

void WgtPaymentNumber::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lFieldCaption->clear();
    ui->lStep->clear();
    ui->leField->clear();
    ui->lInfo->clear();
    ui->lAdvert->clear();
    m_keyboard->updateTranslation();
}

void WgtPaymentNumber::setButtonsText(QString backText, QString nextText)
{
    ui->pbBack->setText(backText);
    ui->pbNext->setText(nextText);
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
    switch (type) {
    case PaymentKeyboardDotSlash:
        m_keyboard->setNumberType(Keyboard::NumberDotSlash);
        break;
    case PaymentKeyboardClearCancel:
        m_keyboard->setNumberType(Keyboard::NumberClearCancel);
        break;
    case PaymentKeyboardWideZero:
        m_keyboard->setNumberType(Keyboard::NumberWideZero);
        break;
    default:
        break;
    }
}

void WgtPaymentNumber::setHtmlInfo(QString html)
{
    ui->lInfo->setText(html);
}

void WgtPaymentNumber::setTextInfo(QString name, QString logoPath, QString text)
{
    const QString logo = logoPath.isEmpty()
                             ? QString()
                             : QStringLiteral("<img src=\"%1\">").arg(logoPath.toHtmlEscaped());
    QString rows = infoRow(90, logo) + infoRow(70, name);
    // Help text files are plain text: shown as written, line breaks kept.
    if (!text.isEmpty())
        rows += infoRow(70, text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    ui->lInfo->setText(QStringLiteral("<table align=\"center\" style=\"color: #727272; font-size: 18pt; "
                                      "font-family: Arial; font-weight:bold\">")
                       + rows + QStringLiteral("</table>"));
}

void WgtPaymentNumber::showAdminButton(bool show)
{
    m_keyboard->setButtonText(QLatin1String(zeroKey), show ? tr("Admin zone") : QStringLiteral("0"));
    // The pad's style gives the longer caption a smaller font.
    if (QPushButton* key = m_keyboard->findChild<QPushButton*>(QLatin1String(zeroKey))) {
        if (key->property("admin").toBool() != show) {
            key->setProperty("admin", show);
            key->style()->unpolish(key);
            key->style()->polish(key);
        }
    }
}

void WgtPaymentNumber::on_pbDelete_clicked()
{
    ui->leField->backspace();
    emit resetFormTimeout(Interface::keyTimeoutMs);
}

void WgtPaymentNumber::onUserActive()
{
    emit resetFormTimeout(Interface::keyTimeoutMs);
}

void WgtPaymentNumber::onKeyboardKeyClicked(QString key)
{
    // The only longer key text is the admin key's.
    if (key.size() == 1)
        ui->leField->insert(key);
    else
        onAdminButtonClick();
}

void WgtPaymentNumber::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    EntryLine::releaseShift(m_keyboard);
    if (type == AbstractKeyboard::Backspace)
        on_pbDelete_clicked();
    else
        onKeyboardKeyClicked(QStringLiteral("\t"));
}

void WgtPaymentNumber::onPadClear()
{
    ui->leField->clear();
    emit resetFormTimeout(Interface::keyTimeoutMs);
}
