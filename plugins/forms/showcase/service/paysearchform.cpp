#include "paysearchform.h"

#include "customerscreens.h"
#include "foundpaymentsmodel.h"
#include "ui_paysearchform.h"

#include "keyboard.h"
#include "servicerecords.h"

#include <common/banknotecountlist.h>
#include <common/freedmemory.h>
#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>

#include <QApplication>
#include <QHeaderView>

namespace {

const QString timeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

// Columns as wide as their texts, the last one stretched to the table's
// right edge: sizing it to its texts ended its stretch.
void fitColumns(QTableView* t)
{
    QHeaderView* header = t->horizontalHeader();
    header->ensurePolished();
    t->resizeColumnsToContents();
    if (header->stretchLastSection()) {
        header->setStretchLastSection(false);
        header->setStretchLastSection(true);
    }
}

// Fills an item table from scratch with one read-only text item per cell,
// its columns as wide as their texts, drawn once at the end.
template <typename T, typename Row>
void fill(QTableWidget* t, const QList<T>& rows, Row cellsOf)
{
    t->setUpdatesEnabled(false);
    t->clearContents();
    t->setRowCount(0);
    t->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = cellsOf(rows.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            t->setItem(r, c, item);
        }
    }
    // The widths made for the empty table would cut states and dates; a tab
    // not yet shown has no sheet fonts until polished.
    t->ensurePolished();
    fitColumns(t);
    t->setUpdatesEnabled(true);
}

}

PaySearchForm::PaySearchForm(QWidget* parent)
    : AbstractPaySearchForm(parent), ui(new Ui::PaySearchForm), m_keyboard(nullptr),
      m_payments(new FoundPaymentsModel(QByteArrayLiteral("PaySearchForm"), this))
{
    ui->setupUi(this);
    ui->twSearched->setModel(m_payments);
    // Widths from the first hundred rows as from the first thousand: a year's
    // rows alike, measured in a tenth of the time.
    ui->twSearched->horizontalHeader()->setResizeContentsPrecision(100);
    CustomerScreens::openSearchRange(ui->deFrom, ui->deTo, m_rangeDay, QDate::currentDate());
    ui->pbPrint->hide();
    for (QTableView* t : tables()) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fitColumns(t);
        t->verticalHeader()->hide();
    }

    m_keyboard = new Keyboard(Keyboard::TextSmall);
    ui->wKeyboard->setFixedSize(m_keyboard->width(), m_keyboard->height());
    ui->lKeyboard->addWidget(m_keyboard);

    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &PaySearchForm::onKeyClicked);
    connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &PaySearchForm::onActionButtonClicked);
    connect(ui->pbBack, &QPushButton::clicked, this, &PaySearchForm::leave);
    connect(ui->pbSearch, &QPushButton::clicked, this, &PaySearchForm::updateCurrentTable);
    connect(ui->pbPrint, &QPushButton::clicked, this, &PaySearchForm::onPrintClicked);
    connect(ui->twSearched->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onPaymentSelected(current.isValid() ? current.row() : -1); });
    connect(ui->twMain, &QTabWidget::currentChanged, this, &PaySearchForm::onTabWidgetCurrentChanged);
    connect(qApp, &QApplication::focusChanged, this, &PaySearchForm::onFocusChanged);
    connect(ui->pbAction, &QPushButton::clicked, this, &PaySearchForm::actionClicked);
    ui->pbAction->hide();
}

PaySearchForm::~PaySearchForm()
{
    // The children go after this body and move the focus as they go: no more calls into a half-gone screen.
    disconnect(qApp, &QApplication::focusChanged, this, &PaySearchForm::onFocusChanged);
    disconnect(ui->twSearched->selectionModel(), nullptr, this, nullptr);
    delete ui;
    ui = nullptr;
}

void PaySearchForm::setAdminHelper(AbstractAdminHelper* helper)
{
    AbstractPaySearchForm::setAdminHelper(helper);
    updateCurrentTable();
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
    // Qt 5's uic keeps the combo box's choice over the new texts: the filter starts at "All" again.
    ui->cbFilter->setCurrentIndex(0);
    // The headers' new texts need their own widths.
    m_payments->retranslate();
    for (QTableView* t : tables())
        fitColumns(t);
    m_keyboard->updateTranslation();
}

void PaySearchForm::onKeyClicked(QString text)
{
    ui->leSearchString->insert(text);
}

void PaySearchForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type == AbstractKeyboard::Backspace) {
        CustomerScreens::releaseShift(m_keyboard);
        ui->leSearchString->backspace();
    } else if (type == AbstractKeyboard::Tab) {
        CustomerScreens::releaseShift(m_keyboard);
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
        m_shown = true;
        ui->leSearchString->setFocus();
    }
}

void PaySearchForm::onFocusChanged(QWidget*, QWidget* now)
{
    // The focus leaving the screen shown before this one is none of its business.
    if (!isVisible())
        return;
    ui->swTools->setCurrentWidget(now == ui->leSearchString ? ui->pageKeyboard : ui->pagePaymentInfo);
}

void PaySearchForm::onTabWidgetCurrentChanged(int index)
{
    if (!m_visited.contains(index)) {
        m_visited.append(index);
        updateCurrentTable();
    }
    ui->pbPrint->setVisible(index == 0 && ui->twSearched->selectionModel()->hasSelection());
}

void PaySearchForm::updateCurrentTable()
{
    if (!adminHelper)
        return;
    const QWidget* tab = ui->twMain->currentWidget();
    if (tab == ui->tbPaySearch) {
        // The old rows go before the new ones are read: two big results are never held at once.
        m_payments->setPayments({});
        fillPayments(adminHelper->findPayment(ui->leSearchString->text(), ui->cbFilter->currentIndex(),
                                              ui->deFrom->date(), ui->deTo->date()));
    } else if (tab == ui->tbEvents)
        fillEvents(adminHelper->getEventList());
    else if (tab == ui->tbStatistic)
        fillRejections(adminHelper->getRejectionErrorList());
}

void PaySearchForm::leave()
{
    // A year's rows take hundreds of megabytes: the screen keeps none once left.
    fillPayments({});
    returnFreedMemory();
    emit backClicked();
}

void PaySearchForm::fillPayments(const QList<FoundPayment>& found)
{
    // A refill leaves no row current, as emptying the table does.
    QTableView* t = ui->twSearched;
    t->setUpdatesEnabled(false);
    m_payments->setPayments(found);
    t->ensurePolished();
    fitColumns(t);
    t->setUpdatesEnabled(true);
    onPaymentSelected(-1);
}

QList<QTableView*> PaySearchForm::tables() const
{
    return {ui->twSearched, ui->twEvents, ui->twRejectionStatistic};
}

void PaySearchForm::fillEvents(const QList<EventRecord>& events)
{
    fill(ui->twEvents, events, [](const EventRecord& e) {
        return QStringList{e.creationDate.toLocalTime().toString(timeFormat), e.source, QString::number(e.eventCode),
                           e.description, e.data};
    });
}

void PaySearchForm::fillRejections(const QList<RejectionErrorEntry>& entries)
{
    fill(ui->twRejectionStatistic, entries, [](const RejectionErrorEntry& e) {
        return QStringList{e.errorDate.toString(QStringLiteral("dd.MM.yyyy")), e.errorName,
                           QString::number(e.errorCount), e.description};
    });
}

QString PaySearchForm::detailsText(const PaymentTransactionAdditional& payment, double notesSum)
{
    return ServiceRecords::paymentDetails(payment, notesSum);
}

void PaySearchForm::onPaymentSelected(int row)
{
    ui->pbPrint->setVisible(row >= 0);
    ui->lPaymentInfo->clear();
    ui->pbAction->hide();
    m_selected = PaymentTransactionAdditional();
    if (row < 0 || !adminHelper)
        return;
    m_selected = adminHelper->getPayment(m_payments->paymentId(row));
    double notes = 0;
    if (m_selected.amount() + m_selected.commission() == 0)
        notes = adminHelper->getCassetteOperations(int(m_selected.sessionId())).summBanknotes();
    ui->lPaymentInfo->setText(detailsText(m_selected, notes));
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
    ui->pbAction->hide();
    const ResponsePaymentStatus status(m_selected.responseStatus());
    if (status.isDealerBalanceLimitCode())
        adminHelper->changePaymentState(m_selected.id());
    else
        adminHelper->resetPaymentRepeat(m_selected.id());
}

void PaySearchForm::onPrintClicked()
{
    if (adminHelper && m_selected.id() != 0)
        adminHelper->printPaymentCheck(m_selected.id());
}
