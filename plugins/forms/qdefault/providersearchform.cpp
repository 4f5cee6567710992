#include "providersearchform.h"
#include "entryline.h"
#include "keyboard.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_providersearchform15.h"
#else
#include "ui_providersearchform17.h"
#endif

#include <interface/interfaceconstants.h>

#include <QScrollBar>

namespace {
// One logo's width: what an arrow moves the strip by.
const int scrollStep = 180;
}

ProviderSearchForm::ProviderSearchForm(QWidget* parent)
    : AbstractProviderSearchForm(parent), ui(new QDEFAULT_FORM(ProviderSearchForm))
{
    ui->setupUi(this);
    // One row of logos; the designer file cannot say so (its property name
    // is not the setter's).
    ui->lwScroll->setWrapping(false);
    setProviders({}, PaymentAttributeList());
    m_keyboard = new Keyboard(Keyboard::TextFull, this);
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
    auto* item = new QListWidgetItem(tr("Nothing was found. Try another search."));
    item->setSizeHint(QSize(ui->lwScroll->width() - 1, ui->lwScroll->height() - 1));
    item->setTextAlignment(Qt::AlignCenter);
    QFont font = item->font();
    font.setItalic(true);
    font.setPointSize(28);
    item->setFont(font);
    ui->lwScroll->setViewMode(QListView::ListMode);
    ui->lwScroll->setWrapping(false);
    ui->lwScroll->addItem(item);
}

void ProviderSearchForm::clearScroll()
{
    ui->lwScroll->clear();
}

void ProviderSearchForm::scrollToTop()
{
    ui->lwScroll->horizontalScrollBar()->setValue(0);
}

void ProviderSearchForm::addProvivderItem(QString providerId, QString providerName, QString iconPath)
{
    if (ui->lwScroll->viewMode() != QListView::IconMode) {
        ui->lwScroll->setViewMode(QListView::IconMode);
        ui->lwScroll->setWrapping(false);
    }
    const int side = ui->lwScroll->height();
    QPixmap picture(iconPath);
    if (!picture.isNull())
        picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto* item = new QListWidgetItem(QIcon(picture), providerName);
    item->setData(Qt::UserRole, providerId);
    ui->lwScroll->addItem(item);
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
    const QString id = item ? item->data(Qt::UserRole).toString() : QString();
    if (!id.isEmpty())
        emit providerSelected(id, false, true);
}

void ProviderSearchForm::scrollBy(int step)
{
    QScrollBar* bar = ui->lwScroll->horizontalScrollBar();
    bar->setValue(bar->value() + step);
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
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    EntryLine::releaseShift(m_keyboard);
    if (type == AbstractKeyboard::Backspace)
        on_pbDelete_clicked();
    else
        onKeyboardKeyClicked(QStringLiteral("\t"));
}
