#include "wgtpaymentnumber.h"
#include "entryline.h"
#include "keyboard.h"

#include <interface/interfaceconstants.h>

#include <QStyle>

#include "wgtpaymentnumberform.h"

namespace {
const char* const zeroKey = "pbDigit_0";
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

QString WgtPaymentNumber::getFieldText()
{
    return ui->leField->displayText();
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

void WgtPaymentNumber::onKeyboardKeyClicked(QString key)
{
    // The only longer key text is the admin key's.
    if (key.size() == 1)
        ui->leField->insert(key);
    else
        onAdminButtonClick();
}

void WgtPaymentNumber::onPadClear()
{
    ui->leField->clear();
    emit resetFormTimeout(Interface::keyTimeoutMs);
}
