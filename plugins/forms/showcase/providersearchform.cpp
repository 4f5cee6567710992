#include "providersearchform.h"
#include "customerscreens.h"
#include "keyboard.h"
#include "ui_providersearchform.h"

#include <interface/interfaceconstants.h>

namespace {
// One icon cell's width: what an arrow moves the strip by.
const int scrollStep = 180;
// An icon of 180 px and the list's margins about it.
const int stripCellWidth = 186;
}

ProviderSearchForm::ProviderSearchForm(QWidget* parent)
    : AbstractProviderSearchForm(parent), ui(new Ui::ProviderSearchForm), m_keyboard(new Keyboard(Keyboard::TextFull))
{
    ui->setupUi(this);
    // One row of icons; the designer file cannot say so (its property name
    // is not the setter's).
    ui->lwScroll->setWrapping(false);
    // Every cell is one 180 x 100 icon over a name: laying out hundreds of
    // results item by item made a keystroke three times the bare list's.
    ui->lwScroll->setUniformItemSizes(true);
    // The cells as high as the strip, so that a name has two lines beneath its icon.
    ui->lwScroll->setGridSize(QSize(stripCellWidth, ui->lwScroll->height() - 2));
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &ProviderSearchForm::onKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &ProviderSearchForm::onActionButtonClicked);
    connect(m_keyboard, &AbstractKeyboard::userActive, this, &ProviderSearchForm::onUserActive);
    ui->widgetKeyboard->setFixedSize(m_keyboard->geometry().size());
    ui->widgetKeyboard->layout()->addWidget(m_keyboard);
    connect(ui->leField, &QLineEdit::textChanged, this, &AbstractProviderSearchForm::onSearchFieldChanged);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractProviderSearchForm::backClicked);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractProviderSearchForm::backToMainClicked);
}

ProviderSearchForm::~ProviderSearchForm()
{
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
    ui->pbDelete->setVisible(!getSearchText().isEmpty());
}

void ProviderSearchForm::scrollToTop()
{
    CustomerScreens::scrollStripToStart(ui->lwScroll);
}

void ProviderSearchForm::addProvivderItem(QString providerId, QString providerName, QString iconPath)
{
    // The list draws the icon into its 180 x 100 cells itself.
    CustomerScreens::addProviderItem(ui->lwScroll, providerId, providerName, iconPath, false);
}

void ProviderSearchForm::updateTranslation()
{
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
    CustomerScreens::releaseShift(m_keyboard);
}

void ProviderSearchForm::onKeyClicked(QString key)
{
    ui->leField->insert(key);
}

void ProviderSearchForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    CustomerScreens::releaseShift(m_keyboard);
    if (type == AbstractKeyboard::Backspace)
        on_pbDelete_clicked();
    else
        onKeyClicked(QStringLiteral("\t"));
}

void ProviderSearchForm::onUserActive()
{
    emit resetFormTimeout(Interface::keyTimeoutMs);
}
