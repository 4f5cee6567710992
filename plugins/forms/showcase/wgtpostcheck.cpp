#include "wgtpostcheck.h"
#include <interface/paymentdatarows.h>
#include "cashin.h"
#include "ui_wgtpostcheck.h"

#include <interface/interfaceconstants.h>

#include <QFile>
#include <QScrollBar>

namespace {
const char* const rowTemplate =
    "<tr><td width='25%'></td><td style='color: rgb(179,179,179)' width='25%'>%1: </td><td width='1%'></td>"
    "<td style='color: rgb(35,35,35)' width='25%'>%2</td><td width='25%'></td></tr>";
}

WgtPostCheck::WgtPostCheck(QWidget* parent) : AbstractWgtPostCheck(parent), ui(new Ui::WgtPostCheck)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtPostCheck::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtPostCheck::nextClicked);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtPostCheck::toMainMenuClicked);
    for (QScrollBar* bar : {ui->scrollArea->verticalScrollBar(), ui->scrollArea->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &WgtPostCheck::onScrollBarActivated);
}

WgtPostCheck::~WgtPostCheck()
{
    delete ui;
}

void WgtPostCheck::setCustomData(QString title, QString iconPath, QString detail)
{
    ui->providerIconAndNameWrapper->hide();
    QPixmap image;
    if (!iconPath.isEmpty() && QFile::exists(iconPath))
        image.load(iconPath);
    if (image.isNull()) {
        ui->headerIcon->hide();
    } else {
        // Into the provider box's logo room, keeping the image's proportions:
        // the hidden logo label's momentary size says nothing.
        const QMargins m = ui->verticalLayout_3->contentsMargins();
        const QSize room = ui->providerIconAndName->maximumSize().shrunkBy(m);
        ui->headerIcon->setPixmap(image.width() > room.width() || image.height() > room.height()
                                      ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                      : image);
        ui->headerIcon->show();
    }
    ui->label->setText(title);
    ui->lPayFields->setText(detail);
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void WgtPostCheck::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                     QString middleText, bool middleVisible)
{
    ui->pbBack->setText(QStringLiteral("< ") + backText);
    ui->pbBack->setVisible(backVisible);
    ui->pbNext->setText(nextText + QStringLiteral(" >"));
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
    updateTranslation();
    ui->providerIconAndNameWrapper->show();
    ui->headerIcon->hide();
    CashIn::fillProviderBox(ui->providerIconAndName, ui->lProviderIcon, ui->lProviderName, providerName, iconPath);
    QString table = QString::fromLatin1(rowTemplate).arg(tr("Provider name"), Interface::htmlName(providerName));
    for (const auto& row : rows) {
        if (row.first.isEmpty())
            table += QStringLiteral("<tr><td colspan='5' align='center'>%1</td></tr>").arg(row.second);
        else
            table += QString::fromLatin1(rowTemplate).arg(row.first, row.second);
    }
    ui->lPayFields->setText(
        QStringLiteral("<html><head><style type=\"text/css\"> th, td { font-family: Roboto; font-weight: normal; "
                       "font-size: 18px;} </style></head><body style=\"margin: 0; padding: 0; -moz-user-select: none; "
                       "-khtml-user-select: none; user-select: none; -webkit-user-select: none;\" "
                       "ondragstart=\"return false\"><table cellpadding='4'>%1</table></body></html>")
            .arg(table));
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void WgtPostCheck::updateTranslation()
{
    // Also empties the header image and the provider box.
    ui->retranslateUi(this);
    ui->headerIcon->clear();
    ui->lProviderIcon->clear();
    ui->lProviderName->clear();
}

void WgtPostCheck::onScrollBarActivated()
{
    emit resetFormTimeout(Interface::scrollTimeoutMs);
}
