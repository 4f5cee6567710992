/*
 * Builds the banknote panels: rows of nominal and count, a chooser of currency and nominal, and a
 * number entry with an on-screen pad. Both editors compare what is shown with a remembered
 * starting value and enable their Change button only when the two differ. Key presses and combo
 * selections therefore end in updateButtons() or updateChangeButton(). The chooser has to be
 * filled by setAvailableBanknotes() before setBanknote() can find anything in it.
 */
#include "banknoteviews.h"

#include "ui_numbereditview.h"
#include "../keyboardmaker.h"

#include <common/currencyutility.h>
#include <interface/abstractkeyboard.h>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The count editor's pad: the numeric keyboard with the wide zero.
const int numberKeyboard = 3;
// The pad's share of its designed size, so that the line above it and the
// pad lie whole in the editor area, which the screen's height leaves
// lower than the customers' screens give the pad.
#if SERVICESCREENS_LAYOUT == 15
const qreal padScale = 0.66;
#else
const qreal padScale = 0.8;
#endif

// Position and size are rounded each on its own. At a scale of 0.8 a key at 10,20 of 101x70
// becomes one at 8,16 of 81x56.
QRect scaled(const QRect& r)
{
    return QRect(qRound(r.x() * padScale), qRound(r.y() * padScale), qRound(r.width() * padScale),
                 qRound(r.height() * padScale));
}

// The keys keep their pictures (border images scale); their captions'
// sizes in the pad's sheets shrink alike.
void scalePad(QWidget* pad, QWidget* frame)
{
    static const QRegularExpression points(QStringLiteral("(\\d+)pt"));
    // The search takes in nested children too. A geometry is relative to the widget's own parent,
    // so scaling each one once keeps the whole arrangement in proportion.
    for (QWidget* w : pad->findChildren<QWidget*>()) {
        w->setGeometry(scaled(w->geometry()));
        QString sheet = w->styleSheet();
        if (sheet.isEmpty())
            continue;
        // The new sheet is put together beside the old one, because the match offsets refer to the
        // old text and a replaced number may have fewer digits. At 0.8, "20pt" becomes "16pt" and
        // "12pt" becomes "10pt" (9.6 rounded); the text between the matches is copied as it is.
        QString out;
        int at = 0;
        for (auto it = points.globalMatch(sheet); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += sheet.mid(at, m.capturedStart() - at)
                   + QStringLiteral("%1pt").arg(qRound(m.captured(1).toInt() * padScale));
            at = m.capturedEnd();
        }
        w->setStyleSheet(out + sheet.mid(at));
    }
    // The pad is not among its own children, so the loop has left its size alone. The frame is
    // then fixed to the same size, so that a layout neither stretches nor squeezes it.
    pad->resize(scaled(pad->rect()).size());
    frame->setFixedSize(pad->size());
}

void clearLayout(QLayout* layout)
{
    // Deleting a layout item does not delete the widget it holds, so the widget goes first. An
    // item without a widget gives null, which delete accepts.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Empty text, text that is no number and a number beyond int all give 0, so a caller cannot tell
// them from a typed zero.
int toValue(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}
}

BanknoteCountView::BanknoteCountView(QWidget* parent) : QFrame(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BanknoteCountView"));
    resize(377, 40);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("layoutBanknoteCountView"));
    layout->setSpacing(40);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nominal = new QLabel(tr("TextLabel"), this);
    m_nominal->setObjectName(QStringLiteral("labelNominal"));
    m_nominal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* separator = new QLabel(tr("X"), this);
    separator->setObjectName(QStringLiteral("labelSeparator"));
    separator->setAlignment(Qt::AlignCenter);
    // The separator takes no more than its hint, which leaves the spare width to the nominal and
    // the count.
    separator->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_count = new QLabel(tr("TextLabel"), this);
    m_count->setObjectName(QStringLiteral("labelCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_nominal);
    layout->addWidget(separator);
    layout->addWidget(m_count);
}

void BanknoteCountView::setBanknoteCount(BanknoteCount count)
{
    m_nominal->setText(CurrencyUtility::getCurrencyString(count.banknote().nominal(), 2,
                                                          count.banknote().currencyId(), true));
    m_count->setText(QString::number(count.count()));
}

BanknoteCountListView::BanknoteCountListView(QWidget* parent) : QFrame(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BanknoteCountListView"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("layoutBanknoteCount"));
    layout->setSpacing(15);
    layout->setContentsMargins(0, 0, 0, 0);
}

void BanknoteCountListView::setBanknotes(BanknoteCountList list)
{
    // The rows are rebuilt on each call, so the new list may be of any length; an empty one leaves
    // no rows.
    clearLayout(layout());
    for (const BanknoteCount& count : list) {
        auto* row = new BanknoteCountView(this);
        row->setBanknoteCount(count);
        layout()->addWidget(row);
    }
}

BanknoteEditView::BanknoteEditView(QWidget* parent) : QFrame(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BanknoteEditView"));
    resize(412, 256);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(20);
    layout->setContentsMargins(0, 0, 0, 0);
    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("comboBoxCurrency"));
    m_nominal = new QComboBox(this);
    m_nominal->setObjectName(QStringLiteral("comboBoxNominal"));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("layoutButtons"));
    buttons->setSpacing(10);
    m_change = new QPushButton(tr("Change"), this);
    m_change->setObjectName(QStringLiteral("pushButtonChange"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton* b : {m_change, m_cancel}) {
        b->setMinimumSize(200, 70);
        buttons->addWidget(b);
    }
    layout->addWidget(m_currency);
    layout->addWidget(m_nominal);
    layout->addLayout(buttons);
    connect(m_currency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BanknoteEditView::onComboBoxCurrencyIndexChanged);
    connect(m_nominal, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BanknoteEditView::onComboBoxNominalIndexChanged);
    connect(m_change, &QPushButton::clicked, this, &BanknoteEditView::onPushButtonChangeClicked);
    connect(m_cancel, &QPushButton::clicked, this, &BanknoteEditView::editCanceled);
    // With both boxes still empty the current banknote has currency 0, so Change starts disabled.
    updateChangeButton();
}

void BanknoteEditView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_change->setText(tr("Change"));
    m_cancel->setText(tr("Cancel"));
}

void BanknoteEditView::setAvailableBanknotes(QHash<int, QList<double>> nominals)
{
    // The map has to be stored before the boxes are filled: the first item added to an empty box
    // becomes current, and the slot that follows reads m_nominals through fillNominals().
    m_nominals = nominals;
    m_currency->clear();
    m_nominal->clear();
    // A QHash has no defined order, so the currencies may be listed in any order.
    for (auto it = m_nominals.constBegin(); it != m_nominals.constEnd(); ++it)
        m_currency->addItem(CurrencyUtility::currencyIdToCountryCode(it.key()), it.key());
    fillNominals();
}

// Offers the nominals of the selected currency. With no selection or an unknown currency it
// returns before clearing, so the nominal box keeps what it had.
void BanknoteEditView::fillNominals()
{
    if (m_currency->currentIndex() < 0)
        return;
    const int id = m_currency->currentData().toInt();
    if (!m_nominals.contains(id))
        return;
    m_nominal->clear();
    // The text is for reading only; the exact number travels as item data, which the lookups and
    // currentBanknote() use. With six digits 0.5 shows as "0.5" and 5000 as "5000".
    for (double nominal : m_nominals.value(id))
        m_nominal->addItem(QString::number(nominal, 'g', 6), nominal);
}

// Selects the banknote when it is on offer, otherwise the first nominal in the box. With 100 and
// 500 on offer, a banknote of 200 leaves 100 selected and Change enabled, since the starting value
// stays at zero.
void BanknoteEditView::setBanknote(Banknote banknote)
{
    m_banknote = Banknote(Banknote::Note, 0, 0);
    const int currency = m_currency->findData(banknote.currencyId(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Changing the index refills the nominal box before the call returns, so the nominal can only
    // be looked up after it; an earlier lookup would search the previous currency's list.
    if (currency >= 0 && currency != m_currency->currentIndex())
        m_currency->setCurrentIndex(currency);
    const int nominal = m_nominal->findData(banknote.nominal(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (currency >= 0 && nominal >= 0) {
        m_nominal->setCurrentIndex(nominal);
        m_banknote = banknote;
    } else if (m_nominal->count() > 0) {
        m_nominal->setCurrentIndex(0);
    }
    updateChangeButton();
}

// A box without a selection counts as zero, which updateChangeButton() takes as nothing to
// confirm.
Banknote BanknoteEditView::currentBanknote() const
{
    const int currency = m_currency->currentIndex() >= 0 ? m_currency->currentData().toInt() : 0;
    const double nominal = m_nominal->currentIndex() >= 0 ? m_nominal->currentData().toDouble() : 0;
    return Banknote(Banknote::Note, nominal, currency);
}

void BanknoteEditView::onComboBoxCurrencyIndexChanged(int)
{
    fillNominals();
    updateChangeButton();
}

void BanknoteEditView::onComboBoxNominalIndexChanged(int)
{
    updateChangeButton();
}

// A different currency alone is a change: 100 of one currency replaced by 100 of another enables
// the button.
void BanknoteEditView::updateChangeButton()
{
    const Banknote c = currentBanknote();
    m_change->setEnabled(c.currencyId() != 0 && c.nominal() != 0
                         && (c.currencyId() != m_banknote.currencyId() || c.nominal() != m_banknote.nominal()));
}

void BanknoteEditView::onPushButtonChangeClicked()
{
    // The confirmed banknote becomes the starting value and the button is disabled before the
    // signal goes out, so a second confirmation needs a new choice.
    m_banknote = currentBanknote();
    updateChangeButton();
    emit editFinished(m_banknote);
}

NumberEditView::NumberEditView(QWidget* parent)
    : QFrame(parent), ui(new Ui::NumberEditView), m_keyboard(nullptr), m_initialValue(0), m_maximum(999999)
{
    ui->setupUi(this);
    m_keyboard = ServiceScreens::placeKeyboard(numberKeyboard, ui->frameKeyboard);
    // Without a keyboard the editor still works on values set by code; only the scaling and the
    // key connection are left out.
    if (m_keyboard) {
        scalePad(m_keyboard, ui->frameKeyboard);
        connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &NumberEditView::onKeyboardKeyClicked);
    }
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &NumberEditView::onTextChanged);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &NumberEditView::onDeleteClicked);
    connect(ui->pushButtonChange, &QPushButton::clicked, this, &NumberEditView::onChangeClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &NumberEditView::onCancelClicked);
    updateButtons();
}

NumberEditView::~NumberEditView()
{
    delete ui;
}

void NumberEditView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// The starting value is stored first, because setText() may run onTextChanged() at once and the
// buttons must be judged against the new value. The last call covers a text that stays the same,
// for which no textChanged is sent.
void NumberEditView::setValue(int value)
{
    m_initialValue = value;
    ui->lineEdit->setText(QString::number(value));
    updateButtons();
}

void NumberEditView::setMaximum(int maximum)
{
    m_maximum = maximum;
}

void NumberEditView::setPlaceholderText(QString text)
{
    ui->lineEdit->setPlaceholderText(text);
}

void NumberEditView::onTextChanged(QString)
{
    updateButtons();
}

// Appends the key unless the result would pass the maximum. With 999999 as the maximum, "99999"
// and "9" give 999999, while a further "1" would make 9999991 and is ignored.
void NumberEditView::onKeyboardKeyClicked(QString key)
{
    const QString text = ui->lineEdit->text();
    const QString candidate = text + key;
    // Compared as 64-bit so that a long candidate cannot wrap below the maximum.
    bool ok = false;
    const qlonglong value = candidate.toLongLong(&ok, 10);
    // Every number of 18 digits fits into 64 bits, so a longer candidate that fails to convert is
    // refused here; taken as 0 it would slip under the maximum.
    if ((ok ? value : 0) > m_maximum || (!ok && candidate.size() > 18))
        return;
    // A lone zero gives way to the first digit: "0" and "5" make "5", not "05".
    if (toValue(text) == 0 && toValue(key) != 0)
        ui->lineEdit->setText(key);
    else
        ui->lineEdit->setText(candidate);
}

void NumberEditView::updateButtons()
{
    const QString text = ui->lineEdit->text();
    const int value = toValue(text);
    ui->pushButtonDelete->setEnabled(!text.isEmpty());
    // The maximum is checked again because setValue() puts its number into the field without a
    // limit.
    ui->pushButtonChange->setEnabled(!text.isEmpty() && value != m_initialValue && value <= m_maximum);
}

// Deleting the last digit leaves "0" and not an empty field: "12" becomes "1", then "0".
void NumberEditView::onDeleteClicked()
{
    ui->lineEdit->backspace();
    if (ui->lineEdit->text().isEmpty())
        ui->lineEdit->setText(QStringLiteral("0"));
    updateButtons();
}

void NumberEditView::onChangeClicked()
{
    m_initialValue = toValue(ui->lineEdit->text());
    emit editFinished(m_initialValue);
}

void NumberEditView::onCancelClicked()
{
    m_initialValue = 0;
    updateButtons();
    emit editCanceled();
}
