#include "wgtpostcheck.h"
#include <interface/paymentdatarows.h>
#include "customerscreens.h"

#include <QFile>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtpostcheck15.h"
#else
#include "ui_wgtpostcheck17.h"
#endif

namespace {
const char* const rowTemplate = "<tr><td width=\"30%\">%1: </td><td width=\"1%\"></td><td width=\"70%\">%2</td></tr>";
}

WgtPostCheck::WgtPostCheck(QWidget* parent)
    : AbstractWgtPostCheck(parent), ui(new QDEFAULT_FORM(WgtPostCheck))
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtPostCheck::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtPostCheck::nextClicked);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtPostCheck::toMainMenuClicked);
}

WgtPostCheck::~WgtPostCheck()
{
    delete ui;
}

void WgtPostCheck::setCustomData(QString title, QString iconPath, QString detail)
{
    if (!iconPath.isEmpty() && QFile::exists(iconPath)) {
        const QPixmap image(iconPath);
        ui->lProviderIcon->setPixmap(
            image.scaled(ui->lProviderIcon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        ui->lProviderIcon->show();
    } else {
        ui->lProviderIcon->hide();
    }
    ui->label->setText(title);
    ui->lPayFields->setText(detail);
}

void WgtPostCheck::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                     QString middleText, bool middleVisible)
{
    ui->pbBack->setText(backText);
    ui->pbBack->setVisible(backVisible);
    ui->pbNext->setText(nextText);
    ui->pbNext->setVisible(nextVisible);
    ui->pbBackToMain->setText(middleText);
    ui->pbBackToMain->setVisible(middleVisible);
}

void WgtPostCheck::setDetailStyleSheet(QString style)
{
    ui->lPayFields->setStyleSheet(style);
}

void WgtPostCheck::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    CustomerScreens::showFittedImage(ui->lProviderIcon, iconPath);
    ui->lProviderIcon->show();
    QString table = QString::fromLatin1(rowTemplate).arg(tr("Provider name"), Interface::htmlName(providerName));
    for (const auto& row : rows) {
        if (row.first.isEmpty())
            table += QStringLiteral("<tr><th colspan=\"3\"><div align=\"left\">%1</div></th></tr>").arg(row.second);
        else
            table += QString::fromLatin1(rowTemplate).arg(row.first, row.second);
    }
    // The placeholders belong to the page around the rows only: a typed value
    // that happens to hold one is shown as typed.
    QString head = QStringLiteral(
        "<html><head><style type=\"text/css\"> th, td { font-family: Arial; font-weight: normal; "
        "font-size: #FONT_SIZE#px;} </style></head><body style=\"margin: 0; padding: 0; "
        "-moz-user-select: none; -khtml-user-select: none; user-select: none; "
        "-webkit-user-select: none;\" ondragstart=\"return false\">#C1#<table #TABLE_ATTR#>");
    QString tail = QStringLiteral("</table>#C2#</body></html>");
    const bool shortTable = rows.size() <= QDefault::confirmShortTableRows;
    for (QString* part : {&head, &tail}) {
        part->replace(QLatin1String("#FONT_SIZE#"),
                      QString::number(shortTable ? QDefault::confirmTableFont : QDefault::confirmLongTableFont));
        part->replace(QLatin1String("#C1#"), shortTable ? QStringLiteral("<center>") : QString());
        part->replace(QLatin1String("#C2#"), shortTable ? QStringLiteral("</center>") : QString());
        part->replace(QLatin1String("#TABLE_ATTR#"), shortTable ? QStringLiteral("width=\"80%\" align=\"center\"")
                                                                : QStringLiteral("width=\"100%\""));
    }
    const QString page = head + table + tail;
    ui->lPayFields->setText(page);
}

void WgtPostCheck::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lProviderIcon->clear();
    ui->lPayFields->clear();
}
