/*
 * Runs a search screen that turns typed text into a strip of logos. Keyboard keys are inserted
 * into leField, whose textChanged signal drives the base class's onSearchFieldChanged, while the
 * overrides here clear, fill or replace the contents of lwScroll. A tap on a logo leaves as
 * providerSelected; typing and scrolling leave as resetFormTimeout, with a time of their own. Both
 * reset and retranslation silence leField, so text they set starts no search by itself.
 */
#include "providersearchform.h"
#include "customerscreens.h"
#include "keyboard.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_providersearchform15.h"
#else
#include "ui_providersearchform17.h"
#endif

#include <interface/interfaceconstants.h>

namespace {
// One logo's width: what an arrow moves the strip by.
const int scrollStep = 180;
}

ProviderSearchForm::ProviderSearchForm(QWidget* parent)
    : AbstractProviderSearchForm(parent), ui(new QDEFAULT_FORM(ProviderSearchForm))
{
    // Has to run first: it creates the widgets used below and connects the on_ slots by name, so
    // those have no connect here.
    ui->setupUi(this);
    // One row of logos; the designer file cannot say so (its property name
    // is not the setter's).
    ui->lwScroll->setWrapping(false);
    setProviders({}, PaymentAttributeList());
    m_keyboard = new Keyboard(Keyboard::TextFull, this);
    // The frame takes exactly the keyboard's size, and addWidget then moves the keyboard under the
    // frame, whose parent chain frees it.
    ui->fKeyboard->setFixedSize(m_keyboard->size());
    ui->fKeyboard->layout()->addWidget(m_keyboard);
    connect(m_keyboard, &AbstractKeyboard::userActive, this, &ProviderSearchForm::onUserActive);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &ProviderSearchForm::onKeyboardKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &ProviderSearchForm::onActionButtonClicked);
    connect(ui->leField, &QLineEdit::textChanged, this, &AbstractProviderSearchForm::onSearchFieldChanged);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractProviderSearchForm::backClicked);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractProviderSearchForm::backToMainClicked);
}

ProviderSearchForm::~ProviderSearchForm()
{
    // The generated ui class is no QObject, so no parent deletes it; the widgets it points to are
    // children of the form.
    delete ui;
}

void ProviderSearchForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void ProviderSearchForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void ProviderSearchForm::reset()
{
    // Quietly: the search below runs once, on the emptied form.
    const bool blocked = ui->leField->blockSignals(true);
    ui->leField->clear();
    // Puts back the earlier state instead of plain false, so a caller that had already blocked the
    // field keeps it blocked.
    ui->leField->blockSignals(blocked);
    clearScroll();
    onSearchFieldChanged();
}

QString ProviderSearchForm::getSearchText()
{
    return ui->leField->text();
}

void ProviderSearchForm::showEmptyResult()
{
    CustomerScreens::showEmptyResult(ui->lwScroll, tr("Nothing was found. Try another search."));
}

void ProviderSearchForm::clearScroll()
{
    ui->lwScroll->clear();
}

void ProviderSearchForm::scrollToTop()
{
    CustomerScreens::scrollStripToStart(ui->lwScroll);
}

void ProviderSearchForm::addProvivderItem(QString providerId, QString providerName, QString iconPath)
{
    CustomerScreens::addProviderItem(ui->lwScroll, providerId, providerName, iconPath, true);
}

void ProviderSearchForm::updateTranslation()
{
    // The typed text is saved and put back around retranslateUi, with signals blocked so that
    // neither change starts a search.
    const QString text = ui->leField->text();
    const bool blocked = ui->leField->blockSignals(true);
    ui->retranslateUi(this);
    ui->leField->setText(text);
    ui->leField->blockSignals(blocked);
    m_keyboard->updateTranslation();
}

void ProviderSearchForm::on_lwScroll_itemClicked(QListWidgetItem* item)
{
    const QString id = CustomerScreens::providerId(item);
    // An item without an id stands for no provider, so a tap on it is dropped.
    if (!id.isEmpty())
        emit providerSelected(id, false, true);
}

void ProviderSearchForm::scrollBy(int step)
{
    CustomerScreens::scrollStrip(ui->lwScroll, step);
    emit resetFormTimeout(Interface::scrollTimeoutMs);
}

void ProviderSearchForm::on_pbScrollRight_clicked()
{
    scrollBy(scrollStep);
}

void ProviderSearchForm::on_pbScrollLeft_clicked()
{
    scrollBy(-scrollStep);
}

void ProviderSearchForm::on_pbDelete_clicked()
{
    ui->leField->backspace();
}

void ProviderSearchForm::onUserActive()
{
    emit resetFormTimeout(Interface::keyTimeoutMs);
}

void ProviderSearchForm::onKeyboardKeyClicked(QString key)
{
    ui->leField->insert(key);
}

void ProviderSearchForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    // Other action keys return before releaseShift and so leave the shift state alone.
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    CustomerScreens::releaseShift(m_keyboard);
    if (type == AbstractKeyboard::Backspace)
        on_pbDelete_clicked();
    else
        onKeyboardKeyClicked(QStringLiteral("\t"));
}
