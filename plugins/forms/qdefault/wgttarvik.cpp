#include "wgttarvik.h"

#include "cashin.h"
#include "customerscreens.h"

#include <QHBoxLayout>

#include "wgttarvikform.h"

namespace {
// Payment plug-ins' own cash-in forms share the skin's contexts and borrow
// this text from its catalogues.
const char* const sharedTexts[] = {QT_TRANSLATE_NOOP("WgtTarvik17", "Test bill"),
                                   QT_TRANSLATE_NOOP("WgtTarvik15", "Test bill")};
}

WgtTarvik::WgtTarvik(QWidget* parent)
    : AbstractWgtTarvik(parent), ui(new QDEFAULT_FORM(WgtTarvik))
{
    Q_UNUSED(sharedTexts);
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtTarvik::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtTarvik::nextClicked);
}

WgtTarvik::~WgtTarvik()
{
    delete ui;
}

void WgtTarvik::addCustomAmount(QString name, QString caption)
{
    if (customAmountLabels.contains(name))
        return;
    const auto labels = CashIn::newAmountLabels(ui->widget_2, caption);
    labels.first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(labels.second);
    row->addWidget(labels.first);
    // The newest row stands on top.
    ui->layoutCommissionAndToPay->insertLayout(0, row);
    customAmountLabels.insert(name, labels.first);
}

void WgtTarvik::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    CustomerScreens::showFittedImage(ui->lProviderIcon, iconPath);
    CustomerScreens::showFittedName(ui->lProviderName, providerName);
    // A single row keeps its caption and the table's type too: a bare value
    // in the label's own small font tells the customer nothing. The table
    // has no scroll bar: long captions and values are cut so that every row
    // shows.
    QStringList cells;
    for (const auto& row : rows)
        cells << row.first << row.second;
    CustomerScreens::showFittedPage(ui->lPayFields, cells, [](const QStringList& shown) {
        QString table;
        for (int i = 0; i + 1 < shown.size(); i += 2) {
            if (shown.at(i).isEmpty())
                table += QStringLiteral("<tr><th colspan=\"2\"><div align=\"left\">%1</div></th></tr>")
                             .arg(shown.at(i + 1));
            else
                table += QStringLiteral("<tr><td>%1: </td><td>%2</td></tr>").arg(shown.at(i), shown.at(i + 1));
        }
        return QStringLiteral(
                   "<html><head><style type=\"text/css\"> th, td { font-family: Arial; font-weight: normal; "
                   "font-size: %1px;} </style></head><body style=\"margin: 0; padding: 0; -moz-user-select: none; "
                   "-khtml-user-select: none; user-select: none; -webkit-user-select: none;\" "
                   "ondragstart=\"return false\"><table>%2</table></body></html>")
            .arg(QString::number(QDefault::cashInTableFont), table);
    });
}

void WgtTarvik::updateTranslation()
{
    ui->retranslateUi(this);
    for (QLabel* l : {ui->lAmount, ui->lAmountDescription, ui->lCommission, ui->lToPay, ui->lPayFields,
                      ui->lProviderIcon, ui->lProviderName})
        l->clear();
}
