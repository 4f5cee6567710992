#include "wgttarvik.h"
#include <interface/paymentdatarows.h>
#include "cashin.h"
#include "wgttarvikform.h"

#include <interface/interfaceconstants.h>

#include <QScrollBar>

namespace {
const char* const rowTemplate = "<tr><td style='color: rgb(179,179,179)' width='30%'>%1: </td><td width='1%'></td>"
                                "<td style='color: rgb(35,35,35)' width='70%'>%2</td></tr>";
}

WgtTarvik::WgtTarvik(QWidget* parent) : AbstractWgtTarvik(parent), ui(new Ui::WgtTarvik)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtTarvik::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtTarvik::nextClicked);
    // No test notes from this screen.
    ui->pbTest->setEnabled(false);
    ui->pbTest->hide();
    for (QScrollBar* bar : {ui->scrollArea->verticalScrollBar(), ui->scrollArea->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &WgtTarvik::onScrollBarActivated);
}

WgtTarvik::~WgtTarvik()
{
    delete ui;
}

void WgtTarvik::addCustomAmount(QString name, QString caption)
{
    if (customAmountLabels.contains(name))
        return;
    const auto labels = CashIn::newAmountLabels(ui->widgetCommissionAndToPay, caption);
    auto* block = new QVBoxLayout;
    block->addWidget(labels.first);
    block->addWidget(labels.second);
    // The newest block stands leftmost.
    ui->layoutCommissionAndToPay->insertLayout(0, block);
    customAmountLabels.insert(name, labels.first);
}

void WgtTarvik::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    CashIn::fillProviderBox(ui->widgetProviderIconAndName, ui->lProviderIcon, ui->lProviderName, providerName,
                            iconPath);
    QString table = QString::fromLatin1(rowTemplate).arg(tr("Provider name"), Interface::htmlName(providerName));
    for (const auto& row : rows) {
        if (row.first.isEmpty())
            table += QStringLiteral("<tr><td colspan='3' align='left'>%1</td></tr>").arg(row.second);
        else
            table += QString::fromLatin1(rowTemplate).arg(row.first, row.second);
    }
    ui->lPayFields->setText(
        QStringLiteral("<table cellpadding='4' style='font-size: 18pt; font-weight: normal;'>%1</table>").arg(table));
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void WgtTarvik::updateTranslation()
{
    ui->retranslateUi(this);
    // The form's empty texts: the amounts and the table come again with the
    // next setAmounts and setPaymentData.
    ui->lCommission->clear();
    ui->lToPay->clear();
    ui->lPayFields->clear();
}

void WgtTarvik::onScrollBarActivated()
{
    emit resetFormTimeout(Interface::keyTimeoutMs);
}
