#include "wgtpaymenttext.h"
#include "customerscreens.h"
#include "entryline.h"
#include "keyboard.h"

#include <interface/interfaceconstants.h>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtpaymenttext15.h"
#else
#include "ui_wgtpaymenttext17.h"
#endif

WgtPaymentText::WgtPaymentText(QWidget* parent)
    : AbstractWgtPaymentText(parent), ui(new QDEFAULT_FORM(WgtPaymentText))
{
    ui->setupUi(this);
    m_keyboard = new Keyboard(Keyboard::TextFull, this);
    ui->fKeyboard->setFixedSize(m_keyboard->size());
    ui->fKeyboard->layout()->addWidget(m_keyboard);

    connect(m_keyboard, &AbstractKeyboard::userActive, this, &WgtPaymentText::onUserActive);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &WgtPaymentText::onKeyboardKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &WgtPaymentText::onActionButtonClicked);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtPaymentText::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtPaymentText::onNextClick);
    connect(ui->leField, &QLineEdit::textChanged, this, &AbstractWgtPaymentText::onFieldChanged);
}

WgtPaymentText::~WgtPaymentText()
{
    delete ui;
}

void WgtPaymentText::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void WgtPaymentText::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void WgtPaymentText::setFieldCaption(QString caption)
{
    CustomerScreens::showFittedName(ui->lFieldCaption, caption);
}

void WgtPaymentText::setStep(qint32 number, qint32 count)
{
    ui->lStep->setText(EntryLine::stepText(tr("Step "), tr(" of "), number, count));
}

void WgtPaymentText::setFieldLimits(QString mask, int maxLength)
{
    EntryLine::setLimits(ui->leField, mask, maxLength);
}

void WgtPaymentText::setFieldText(QString text)
{
    EntryLine::setText(ui->leField, text);
}

QString WgtPaymentText::getFieldText()
{
    return ui->leField->displayText();
}

void WgtPaymentText::enableNextButton(bool enabled)
{
    ui->pbNext->setEnabled(enabled);
}

void WgtPaymentText::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lFieldCaption->clear();
    ui->lStep->clear();
    m_keyboard->updateTranslation();
}

void WgtPaymentText::on_pbDelete_clicked()
{
    ui->leField->backspace();
    emit resetFormTimeout(Interface::keyTimeoutMs);
}

void WgtPaymentText::onUserActive()
{
    emit resetFormTimeout(Interface::keyTimeoutMs);
}

void WgtPaymentText::onKeyboardKeyClicked(QString key)
{
    ui->leField->insert(key);
}

void WgtPaymentText::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    CustomerScreens::releaseShift(m_keyboard);
    if (type == AbstractKeyboard::Backspace)
        on_pbDelete_clicked();
    else
        onKeyboardKeyClicked(QStringLiteral("\t"));
}
