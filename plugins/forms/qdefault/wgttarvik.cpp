#include "wgttarvik.h"

#include "screenhelpers.h"

#include <QHBoxLayout>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgttarvik15.h"
#else
#include "ui_wgttarvik17.h"
#endif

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

void WgtTarvik::setCommission(QString caption, QString value, bool visible)
{
    ui->lTextCommission->setText(caption);
    ui->lCommission->setText(value);
    ui->lTextCommission->setVisible(visible);
    ui->lCommission->setVisible(visible);
}

void WgtTarvik::setToPay(QString caption, QString value, bool visible)
{
    ui->lTextToPay->setText(caption);
    ui->lToPay->setText(value);
    ui->lTextToPay->setVisible(visible);
    ui->lToPay->setVisible(visible);
}

void WgtTarvik::setButtonsText(QString backText, QString nextText)
{
    ui->pbBack->setText(backText);
    ui->pbNext->setText(nextText);
}

void WgtTarvik::setHowToPayText(QString text)
{
    ui->lHowToPay->setText(text);
}

void WgtTarvik::addCustomAmount(QString name, QString caption)
{
    if (m_customAmounts.contains(name))
        return;
    auto* value = new QLabel(ui->widget_2);
    value->setObjectName(QStringLiteral("customAmount"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* text = new QLabel(caption, ui->widget_2);
    text->setObjectName(QStringLiteral("customAmountText"));
    auto* row = new QHBoxLayout;
    row->addWidget(text);
    row->addWidget(value);
    // The newest row stands on top.
    ui->layoutCommissionAndToPay->insertLayout(0, row);
    m_customAmounts.insert(name, value);
}

void WgtTarvik::updateCustomAmount(QString name, QString value)
{
    if (QLabel* label = m_customAmounts.value(name))
        label->setText(value);
}

void WgtTarvik::setPaymentDescription(QString text)
{
    ui->lAmountDescription->setText(text);
}

void WgtTarvik::setAmounts(QString amount, QString commission, QString toPay)
{
    ui->lAmount->setText(amount);
    ui->lCommission->setText(QStringLiteral("<b>") + commission + QStringLiteral("</b>"));
    ui->lToPay->setText(toPay);
}

void WgtTarvik::setButtonsState(bool backEnabled, bool nextEnabled)
{
    ui->pbBack->setEnabled(backEnabled);
    ui->pbNext->setEnabled(nextEnabled);
}

void WgtTarvik::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    QDefault::showImage(ui->lProviderIcon, iconPath);
    ui->lProviderName->setText(providerName);
    if (rows.size() == 1) {
        ui->lPayFields->setText(rows.first().second);
        return;
    }
    QString table;
    for (const auto& row : rows) {
        if (row.first.isEmpty())
            table += QStringLiteral("<tr><th colspan=\"2\"><div align=\"left\">%1</div></th></tr>").arg(row.second);
        else
            table += QStringLiteral("<tr><td>%1: </td><td>%2</td></tr>").arg(row.first, row.second);
    }
    ui->lPayFields->setText(
        QStringLiteral("<html><head><style type=\"text/css\"> th, td { font-family: Arial; font-weight: normal; "
                       "font-size: %1px;} </style></head><body style=\"margin: 0; padding: 0; -moz-user-select: none; "
                       "-khtml-user-select: none; user-select: none; -webkit-user-select: none;\" "
                       "ondragstart=\"return false\"><table>%2</table></body></html>")
            .arg(QString::number(QDefault::cashInTableFont), table));
}

void WgtTarvik::updateTranslation()
{
    ui->retranslateUi(this);
    for (QLabel* l : {ui->lAmount, ui->lAmountDescription, ui->lCommission, ui->lToPay, ui->lPayFields,
                      ui->lProviderIcon, ui->lProviderName})
        l->clear();
}
