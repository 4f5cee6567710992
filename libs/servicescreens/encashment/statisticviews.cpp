/*
 * Puts encashment sums into designer-built labels, and adds the print options and a wrapper that
 * centres a page. The cassette view nets its rows itself and keeps the last statistic, so that it
 * can write the sums again after a language change. The totals view takes two kinds of statistic
 * through overloaded setters, which format in the currency set beforehand and then pass the
 * changed size up to the window. The options view keeps its state in the checkboxes themselves and
 * relays its two report buttons as signals.
 */
#include "statisticviews.h"

#include "sizechange.h"

#include "ui_encashmentedditionaloptions.h"
#include "ui_statisticonusertypeview.h"
#include "ui_totalstatisticview.h"

#include <common/currencyutility.h>

#include <QEvent>
#include <QGridLayout>
#include <QSpacerItem>

#include <cmath>

StatisticOnUserTypeView::StatisticOnUserTypeView(QWidget* parent) : QFrame(parent), ui(new Ui::StatisticOnUserTypeView)
{
    ui->setupUi(this);
}

StatisticOnUserTypeView::~StatisticOnUserTypeView()
{
    delete ui;
}

void StatisticOnUserTypeView::setStatistic(StatisticOnUserType statistic)
{
    m_statistic = statistic;
    m_hasStatistic = true;
    // Transfers between cassettes are no money taken or paid: each row nets them out.
    const struct {
        BanknoteCountList first, second;
        QWidget* row;
        QLabel* summ;
    } rows[] = {
        {statistic.payerStacked(), statistic.payerTransferedIN(), ui->widgetFromClient, ui->labelClientStackedSumm},
        {statistic.payerDispensed(), statistic.payerTransferedOUT(), ui->widgetToClient, ui->labelClientDispensedSumm},
        {statistic.incasatorStacked(), statistic.incasatorTransferedIN(), ui->widgetFromIncasator,
         ui->labelIncasatorStackedSumm},
        {statistic.incasatorDispensed(), statistic.incasatorTransferedOUT(), ui->widgetToIncasator,
         ui->labelIncasatorDispensedSumm},
    };
    for (const auto& r : rows) {
        // With 500 stacked and 200 of it transferred in, the row shows 300; with 200 against 200
        // the amount is 0 and the row is hidden. fabs drops the sign, so a transfer larger than
        // the first sum still shows as a positive amount.
        const double amount = std::fabs(r.first.summBanknotes() - r.second.summBanknotes());
        r.summ->setText(CurrencyUtility::numberToStr(amount, true, 'f', 2));
        r.row->setVisible(amount > 0);
    }
}

void StatisticOnUserTypeView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The designer texts put the sums' placeholders back.
    ui->retranslateUi(this);
    // Before the first setStatistic() there are no sums to write back, and an empty statistic
    // would hide the rows.
    if (m_hasStatistic)
        setStatistic(m_statistic);
}

TotalStatisticView::TotalStatisticView(QWidget* parent)
    : QWidget(parent), ui(new Ui::TotalStatisticView), m_currencyId(0)
{
    ui->setupUi(this);
}

TotalStatisticView::~TotalStatisticView()
{
    delete ui;
}

void TotalStatisticView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Large sums leave the titles too little width and they wrap: the row
    // under the tabs, which never grows past its hint, asks for their height.
    const int need = layout()->heightForWidth(width());
    // heightForWidth() is -1 when the layout's height does not depend on its width. A new minimum
    // height can bring another resize; the comparison ends that round once the height is right.
    if (need > 0 && need != minimumHeight())
        setMinimumHeight(need);
}

void TotalStatisticView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// Formats with the currency id in force at the call. setCurrencyId() alone leaves the labels as
// they are, so set the id first and then both statistics.
void TotalStatisticView::setStatistic(StatisticOnCassetteId s)
{
    auto money = [this](const BanknoteCountList& list) {
        return CurrencyUtility::getCurrencyString(list.summBanknotes(m_currencyId), 2, m_currencyId, true);
    };
    ui->labelFromClientsSumm->setText(money(s.totalPayerStacked()));
    ui->labelToClientsSumm->setText(money(s.totalPayerDispensed()));
    ui->labelFromIncasatorSumm->setText(money(s.totalIncasatorStacked()));
    ui->labelToIncasatorSumm->setText(money(s.totalIncasatorDispensed()));
    // Longer sums leave the titles less width: the row under the tabs asks anew.
    passSizeChange(this);
}

void TotalStatisticView::setStatistic(StatisticOnTransactionType p)
{
    ui->labelPaymentAmountSumm->setText(CurrencyUtility::getCurrencyString(p.inAmount(), 2, m_currencyId, true));
    ui->labelPaymentCommissionSumm->setText(
        CurrencyUtility::getCurrencyString(p.inCommission(), 2, m_currencyId, true));
    passSizeChange(this);
}

EncashmentEdditionalOptions::EncashmentEdditionalOptions(QWidget* parent)
    : QFrame(parent), ui(new Ui::EncashmentEdditionalOptions)
{
    ui->setupUi(this);
    connect(ui->pbXReport, &QPushButton::clicked, this, &EncashmentEdditionalOptions::makeXReport);
    connect(ui->pbZReport, &QPushButton::clicked, this, &EncashmentEdditionalOptions::makeZReport);
}

EncashmentEdditionalOptions::~EncashmentEdditionalOptions()
{
    delete ui;
}

// Covers the Z-report checkbox and the two report buttons only; cbNeedPrintReportCurrent stays as
// it is. A hidden checkbox keeps its check state, so isPrintWithZReportChecked() can still return
// true.
void EncashmentEdditionalOptions::setOptionsVisible(bool visible)
{
    ui->cbNeedPrintWithZReport->setVisible(visible);
    ui->pbXReport->setVisible(visible);
    ui->pbZReport->setVisible(visible);
}

void EncashmentEdditionalOptions::setPrintReportByProvidersChecked(bool checked)
{
    ui->cbNeedPrintReportCurrent->setChecked(checked);
}

bool EncashmentEdditionalOptions::isPrintReportByProvidersChecked() const
{
    return ui->cbNeedPrintReportCurrent->isChecked();
}

void EncashmentEdditionalOptions::setPrintWithZReportChecked(bool checked)
{
    ui->cbNeedPrintWithZReport->setChecked(checked);
}

bool EncashmentEdditionalOptions::isPrintWithZReportChecked() const
{
    return ui->cbNeedPrintWithZReport->isChecked();
}

void EncashmentEdditionalOptions::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// The widget takes the middle cell of a 3 by 3 grid. The expanding spacers above, below, left and
// right of it share the surplus space, which keeps it centred.
WidgetWrapper::WidgetWrapper(QWidget* widget, QWidget* parent) : QFrame(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WidgetWrapper"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* centre = new QVBoxLayout;
    centre->setObjectName(QStringLiteral("layoutWidget"));
    centre->setSpacing(0);
    centre->addWidget(widget);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    // Until here the inner layout has no parent widget. Joining the grid makes the wrapper the
    // parent of the widget, so deleting the wrapper deletes the page too.
    grid->addLayout(centre, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}
