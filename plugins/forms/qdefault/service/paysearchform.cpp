/*
 * Looks up payments, events and bill rejections through adminHelper and shows them on three tabs.
 * on_pbSearch_clicked asks for the open tab's records and hands them to a fill method; payments go
 * into m_payments, the others into item tables. A change of the current payment row leads through
 * onCurrentPaymentChanged to onPaymentSelected, which loads m_selected, writes its details and
 * decides which buttons show. actionClicked then works on m_selected, where id 0 means that
 * nothing is chosen.
 */
#include "paysearchform.h"

#include "customerscreens.h"
#include "foundpaymentsmodel.h"
#include "keyboard.h"
#include "servicerecords.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_paysearchform15.h"
#else
#include "ui_paysearchform17.h"
#endif

#include <common/freedmemory.h>
#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>

#include <QApplication>
#include <QHeaderView>

namespace {

// For the payments' view and the two item tables alike.
const char* const tableSheet =
    " QTableView{ background-color: rgb(255, 255, 255); color: rgb(0, 0, 0); selection-background-color: magenta;}";

// The cell has no owner until setItem hands it to the table, which then deletes it.
QTableWidgetItem* cell(const QString& text)
{
    return new QTableWidgetItem(text);
}

// Columns as wide as their texts in any language, the headers' too (an empty
// table shows its header whole), the date's at least 200.
void fitPaymentColumns(QTableView* t)
{
    // Polishing applies the header's style first, so that the measuring below uses its final font.
    t->horizontalHeader()->ensurePolished();
    t->resizeColumnsToContents();
    if (t->columnWidth(4) < 200)
        t->setColumnWidth(4, 200);
}

}

PaySearchForm::PaySearchForm(QWidget* parent)
    : AbstractPaySearchForm(parent), ui(new QDEFAULT_FORM(PaySearchForm)), m_keyboard(nullptr),
      m_payments(new FoundPaymentsModel(QByteArrayLiteral("PaySearchForm") + QByteArray::number(QDEFAULT_LAYOUT), this))
{
    ui->setupUi(this);
    // The view gets a new selection model here, so the currentChanged connection below has to come
    // after this line; a later setModel would need it made again.
    ui->twSearched->setModel(m_payments);
    // Widths from the first hundred rows as from the first thousand: a year's
    // rows alike, measured in a tenth of the time.
    ui->twSearched->horizontalHeader()->setResizeContentsPrecision(100);
    CustomerScreens::openSearchRange(ui->deFrom, ui->deTo, m_rangeDay, QDate::currentDate());
    connect(ui->pbBack, &QPushButton::clicked, this, &PaySearchForm::leave);
    // This signal is application-wide and reports focus moves on other screens too, which is why
    // onFocusChanged checks isVisible first.
    connect(qApp, &QApplication::focusChanged, this, &PaySearchForm::onFocusChanged);
    connect(ui->twSearched->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PaySearchForm::onCurrentPaymentChanged);
    ui->pbPrint->hide();
    m_keyboard = new Keyboard(Keyboard::TextSmall);
    ui->fKeyboard->setFixedSize(m_keyboard->width(), m_keyboard->height());
    // The keyboard was made without a parent; adding it to the layout gives it one, which will
    // delete it.
    ui->verticalLayout->addWidget(m_keyboard);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &PaySearchForm::onKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &PaySearchForm::onActionButtonClicked);
    // The casts give the braced list one element type, as a table view and table widgets would not
    // deduce together.
    for (QTableView* t : {static_cast<QTableView*>(ui->twSearched), static_cast<QTableView*>(ui->twEvents),
                          static_cast<QTableView*>(ui->twRejectionStatistic)})
        t->setStyleSheet(QString::fromLatin1(tableSheet));
    connect(ui->pbAction, &QPushButton::clicked, this, &PaySearchForm::actionClicked);
    ui->pbAction->hide();
    fitPaymentColumns(ui->twSearched);
}

PaySearchForm::~PaySearchForm()
{
    // The children go after this body and move the focus as they go: no more calls into a half-gone screen.
    disconnect(qApp, &QApplication::focusChanged, this, &PaySearchForm::onFocusChanged);
    // Null for the signal and the slot drops whatever connections lead from the selection model to
    // this screen.
    disconnect(ui->twSearched->selectionModel(), nullptr, this, nullptr);
    delete ui;
    ui = nullptr;
}

void PaySearchForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void PaySearchForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
    CustomerScreens::setCalendarsLanguage(this, lang);
}

void PaySearchForm::updateTranslation()
{
    ui->retranslateUi(this);
    // Qt 5's uic keeps the combo box's selection over the refill: the filter starts at "All" again.
    ui->cbFilter->setCurrentIndex(0);
    // The model is retranslated before the columns are fitted, because the widths depend on the
    // header texts.
    m_payments->retranslate();
    fitPaymentColumns(ui->twSearched);
    m_keyboard->updateTranslation();
}

void PaySearchForm::onKeyClicked(QString key)
{
    ui->leSearchString->insert(key);
}

void PaySearchForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type == AbstractKeyboard::Backspace) {
        CustomerScreens::releaseShift(m_keyboard);
        ui->leSearchString->backspace();
    } else if (type == AbstractKeyboard::Tab) {
        CustomerScreens::releaseShift(m_keyboard);
        // The tab goes into the search text as a character; it does not move the focus.
        onKeyClicked(QStringLiteral("\t"));
    }
}

void PaySearchForm::showEvent(QShowEvent* event)
{
    AbstractPaySearchForm::showEvent(event);
    CustomerScreens::openSearchRange(ui->deFrom, ui->deTo, m_rangeDay, QDate::currentDate());
    // The keyboard types into the search line: the line holds the focus when
    // the screen first opens, so that the keyboard page shows.
    if (!m_shown) {
        // Set once and not taken back, so later shows leave the focus where it is.
        m_shown = true;
        ui->leSearchString->setFocus();
    }
}

void PaySearchForm::onFocusChanged(QWidget*, QWidget* now)
{
    // The focus leaving the screen shown before this one is none of its business.
    if (!isVisible())
        return;
    // Only the search line and direct children of fKeyboard count as typing. Focus on a payment
    // row, or no focus at all (now is null), brings up the payment details page instead.
    const bool typing = now && (now == ui->leSearchString || now->parentWidget() == ui->fKeyboard);
    ui->swTools->setCurrentWidget(typing ? ui->pageKeyboard : ui->pagePaymentInfo);
}

void PaySearchForm::on_pbSearch_clicked()
{
    // Without a helper there is nothing to ask, so the rows already shown stay as they are.
    if (!adminHelper)
        return;
    const QWidget* tab = ui->twMain->currentWidget();
    if (tab == ui->tbPaySearch) {
        const int index = ui->cbFilter->currentIndex();
        // Indexes 1 and 2 pass through as they are; 0, a combo box with no selection (-1) or any
        // further entry becomes 0.
        const int filter = index == 1 || index == 2 ? index : 0;
        // The old rows go before the new ones are read: two big results are never held at once.
        m_payments->setPayments({});
        fillPayments(adminHelper->findPayment(ui->leSearchString->text(), filter, ui->deFrom->date(),
                                              ui->deTo->date()));
    } else if (tab == ui->tbEvents) {
        fillEvents(adminHelper->getEventList());
    } else if (tab == ui->tbStatistic) {
        fillRejections(adminHelper->getRejectionErrorList());
    }
}

void PaySearchForm::leave()
{
    // A year's rows take hundreds of megabytes: the screen keeps none once left.
    fillPayments({});
    // Follows the emptying of the model, since the rows have to be freed before their memory can
    // be given back.
    returnFreedMemory();
    emit backClicked();
}

void PaySearchForm::fillPayments(const QList<FoundPayment>& found)
{
    // Filling selects nothing; the first payment's details show without making its row current.
    QTableView* t = ui->twSearched;
    // A change of the current row during the refill would otherwise look up a payment among rows
    // being replaced. The same connection is made again below; without it, choosing a row would no
    // longer update the details.
    disconnect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
               &PaySearchForm::onCurrentPaymentChanged);
    m_payments->setPayments(found);
    fitPaymentColumns(t);
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PaySearchForm::onCurrentPaymentChanged);
    // Row 0 when anything was found; -1 for an empty result, which clears the details and hides
    // the buttons.
    onPaymentSelected(m_payments->rowCount() > 0 ? 0 : -1);
}

void PaySearchForm::onCurrentPaymentChanged(const QModelIndex& current)
{
    onPaymentSelected(current.isValid() ? current.row() : -1);
}

void PaySearchForm::fillEvents(const QList<EventRecord>& events)
{
    QTableWidget* t = ui->twEvents;
    t->clearContents();
    t->setRowCount(events.size());
    // The columns share the table's width less 50 px. A table 1050 wide gives 1000 to share: 150,
    // 100, 50, 250 and 450. The parts add up to 1, so a changed part needs another one changed to
    // match.
    const int w = t->width() - 50;
    const double parts[] = {0.15, 0.1, 0.05, 0.25, 0.45};
    for (int c = 0; c < 5; ++c)
        t->setColumnWidth(c, int(parts[c] * w));
    for (int i = 0; i < events.size(); ++i) {
        const EventRecord& e = events.at(i);
        auto* time = new QLabel(e.creationDate.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss:zzz")));
        // Keeps QLabel from guessing whether its text is rich text. The table takes over the label
        // through setCellWidget.
        time->setTextFormat(Qt::PlainText);
        t->setCellWidget(i, 0, time);
        t->setItem(i, 1, cell(e.source));
        t->setItem(i, 2, cell(QString::number(e.eventCode)));
        t->setItem(i, 3, cell(e.description));
        t->setItem(i, 4, cell(e.data));
    }
}

void PaySearchForm::fillRejections(const QList<RejectionErrorEntry>& entries)
{
    QTableWidget* t = ui->twRejectionStatistic;
    t->clearContents();
    t->setRowCount(0);
    const int w = t->width() - 50;
    // With a table 1050 wide, the first three columns get 150, 200 and 50.
    t->setColumnWidth(0, int(0.15 * w));
    t->setColumnWidth(1, int(0.2 * w));
    t->setColumnWidth(2, int(0.05 * w));
    t->setRowCount(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const RejectionErrorEntry& e = entries.at(i);
        t->setItem(i, 0, cell(e.errorDate.toString(QStringLiteral("dd.MM.yyyy"))));
        t->setItem(i, 1, cell(e.errorName));
        t->setItem(i, 2, cell(QString::number(e.errorCount)));
        t->setItem(i, 3, cell(e.description));
    }
}

QString PaySearchForm::detailsText(const PaymentTransactionAdditional& payment, double notesSum)
{
    // Needs no screen, being static: the result depends on the two arguments alone.
    return ServiceRecords::paymentDetails(payment, notesSum);
}

void PaySearchForm::onPaymentSelected(int row)
{
    ui->pbPrint->setVisible(row >= 0);
    ui->pbAction->hide();
    // The earlier payment is dropped before the early return below, so that actionClicked finds id
    // 0 and cannot act on a payment no longer shown.
    m_selected.setId(0);
    if (row < 0 || !adminHelper) {
        ui->lPaymentInfo->setText(QString());
        return;
    }
    m_selected = adminHelper->getPayment(m_payments->paymentId(row));
    double notes = 0;
    // With no sum on the payment itself, the notes taken in its session are added up: counts worth
    // 100 and 50 give 150. In other cases the helper is not asked and notes stays 0.
    if (m_selected.amount() + m_selected.commission() == 0) {
        for (const BanknoteCount& n : adminHelper->getCassetteOperations(int(m_selected.sessionId())))
            notes += n.summ();
    }
    ui->lPaymentInfo->setText(detailsText(m_selected, notes));
    // Only a pending payment gets the action button. The response status chooses its text, and
    // actionClicked repeats the same test to choose the action.
    if (PaymentState::getProcessStatus(m_selected.state()) == PaymentState::Pending) {
        const ResponsePaymentStatus status(m_selected.responseStatus());
        ui->pbAction->setText(status.isDealerBalanceLimitCode() ? tr("Turn into error") : tr("Update state"));
        ui->pbAction->show();
    }
}

void PaySearchForm::actionClicked()
{
    if (m_selected.id() == 0 || !adminHelper)
        return;
    // Hidden before the request, so a second press cannot send it again; the button returns only
    // through onPaymentSelected.
    ui->pbAction->hide();
    const ResponsePaymentStatus status(m_selected.responseStatus());
    // Has to agree with the test that chose the button's text: a balance limit code leads to
    // changePaymentState, any other status to resetPaymentRepeat.
    if (status.isDealerBalanceLimitCode())
        adminHelper->changePaymentState(m_selected.id());
    else
        adminHelper->resetPaymentRepeat(m_selected.id());
}

void PaySearchForm::on_pbPrint_clicked()
{
    const QModelIndex current = ui->twSearched->currentIndex();
    if (!current.isValid() || !adminHelper)
        return;
    adminHelper->printPaymentCheck(m_payments->paymentId(current.row()));
}
