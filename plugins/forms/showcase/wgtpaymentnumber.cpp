#include "wgtpaymentnumber.h"
#include "customerscreens.h"
#include "entryline.h"
#include "keyboard.h"
#include "wgtpaymentnumberform.h"

WgtPaymentNumber::WgtPaymentNumber(QWidget* parent) : WgtPaymentNumber(Keyboard::NumberWideZero, parent)
{
}

WgtPaymentNumber::WgtPaymentNumber(int keyboardType, QWidget* parent)
    : AbstractWgtPaymentNumber(parent), ui(new Ui::WgtPaymentNumber), m_keyboard(nullptr)
{
    ui->setupUi(this);
    // Hidden until a collector's number is recognised: with no collector
    // numbers given nothing else would ever hide it from the customers.
    ui->pbAdmin->hide();
    // A text keyboard takes the whole row.
    if (keyboardType == Keyboard::TextFull || keyboardType == Keyboard::TextSmall) {
        ui->lInfo->hide();
        ui->lAdvert->hide();
    }
    m_keyboard = new Keyboard(keyboardType);
    ui->fKeyboard->setFixedSize(m_keyboard->geometry().size());
    ui->keyboardLayout->addWidget(m_keyboard);

    connect(m_keyboard, &AbstractKeyboard::userActive, this, &WgtPaymentNumber::onUserActive);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &WgtPaymentNumber::onKeyboardKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &WgtPaymentNumber::onActionButtonClicked);
    connect(m_keyboard, &AbstractKeyboard::cancelClicked, this, &AbstractWgtPaymentText::backClicked);
    connect(m_keyboard, &AbstractKeyboard::clearClicked, ui->leField, &QLineEdit::clear);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtPaymentText::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtPaymentText::onNextClick);
    connect(ui->leField, &QLineEdit::textChanged, this, &AbstractWgtPaymentNumber::onFieldChanged);
}

WgtPaymentNumber::~WgtPaymentNumber()
{
    delete ui;
}

void WgtPaymentNumber::setPasswordMode(bool on)
{
    ui->leField->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

QString WgtPaymentNumber::getFieldText()
{
    // The bullets of a password are not what was typed; a mask's literals
    // and blanks belong to the value the field converts.
    return ui->leField->echoMode() == QLineEdit::Password ? ui->leField->text() : ui->leField->displayText();
}

void WgtPaymentNumber::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lInfo->clear();
    ui->lAdvert->clear();
    m_keyboard->updateTranslation();
}

void WgtPaymentNumber::setButtonsText(QString backText, QString nextText)
{
    ui->pbBack->setText(QStringLiteral("< ") + backText);
    ui->pbNext->setText(nextText + QStringLiteral(" >"));
}

void WgtPaymentNumber::showAdminButton(bool show)
{
    ui->pbAdmin->setVisible(show);
}

void WgtPaymentNumber::on_pbAdmin_clicked()
{
    onAdminButtonClick();
}

void WgtPaymentNumber::on_pbDelete_clicked()
{
    ui->leField->backspace();
    CustomerScreens::releaseShift(m_keyboard);
}

void WgtPaymentNumber::onKeyboardKeyClicked(QString key)
{
    ui->leField->insert(key == QLatin1String("&&") ? QStringLiteral("&") : key);
}
