#include "dialogscreens.h"
#include "wgtpostcheck.h"
#include "dialogforms.h"
#include "ui_noworkform.h"
#include "ui_wgtcashout.h"

#include <servicescreens/skinwebpage.h>

#include <QHBoxLayout>
#include <QPixmap>
#include <QRegularExpression>

// The start page's page, logo and frame operations and the dialogs'
// constructors and shared operations are the default skin's, built on these
// forms (servicescreens/skin/dialogs).

// --- start page --------------------------------------------------------------

WgtMainForm::WgtMainForm(QWidget* parent) : AbstractWgtMainForm(parent), ui(new Ui::WgtMainForm)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    ui->wvAdvert->setPage(new SkinWebPage(ui->wvAdvert));
}

WgtMainForm::~WgtMainForm()
{
    delete ui;
}

// --- offer -------------------------------------------------------------------

WgtOffer::WgtOffer(QWidget* parent) : AbstractWgtOffer(parent), m_postCheck(new WgtPostCheck)
{
    connect(m_postCheck, &AbstractWgtPostCheck::backClicked, this, &AbstractWgtOffer::backClicked);
    connect(m_postCheck, &AbstractWgtPostCheck::nextClicked, this, &AbstractWgtOffer::nextClicked);
    connect(m_postCheck, &AbstractWgtPostCheck::toMainMenuClicked, this, &AbstractWgtOffer::toMainMenuClicked);
    connect(m_postCheck, &AbstractWgtPostCheck::resetFormTimeout, this, &AbstractWgtOffer::resetFormTimeout);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_postCheck);
    setLayout(layout);
}

QString WgtOffer::offerTable(const QString& detail)
{
    const QStringList lines = detail.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    const QRegularExpression filled(QStringLiteral("\\A(?:.*\\S+.*)\\z"));
    int first = -1;
    int last = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (filled.match(lines.at(i)).hasMatch()) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        first = 0;
        last = lines.size() - 1;
    }
    QString rows;
    for (int i = first; i <= last; ++i)
        rows += QStringLiteral("<tr><td width='15%'></td><td width='70%' style='color: rgb(70,70,70);'>%1</td>"
                               "<td width='1%'></td><td width='15%'></td></tr>")
                    .arg(lines.at(i));
    return QStringLiteral("<table>%1</table>").arg(rows);
}

void WgtOffer::setCustomData(QString title, QString detail)
{
    m_postCheck->setCustomData(title, QString(), offerTable(detail));
}

void WgtOffer::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                 QString middleText, bool middleVisible)
{
    m_postCheck->setButtonProperty(backText, backVisible, nextText, nextVisible, middleText, middleVisible);
}

void WgtOffer::setDetailStyleSheet(QString style)
{
    m_postCheck->setDetailStyleSheet(style);
}

// --- progress ----------------------------------------------------------------

void WgtProgress::setInformationText(QString text, QString detail, QString cancelText, bool cancelVisible,
                                     bool cancelEnabled)
{
    ui->lText->setText(text);
    ui->lDetail->setText(detail);
    ui->lDetail->setVisible(!detail.isEmpty());
    ui->pbCancel->setText(QStringLiteral("< ") + cancelText);
    ui->pbCancel->setVisible(cancelVisible);
    ui->pbCancel->setEnabled(cancelEnabled);
}

void WgtProgress::setIcon(int) {}

void WgtProgress::updateTranslation()
{
    ui->retranslateUi(this);
}

// --- question ----------------------------------------------------------------

void WgtQuestion::setIcon(int type)
{
    QWidget* page = nullptr;
    switch (type) {
    case Error:
        page = ui->pError;
        break;
    case Information:
        page = ui->pInfo;
        break;
    case Question:
        page = ui->pQuestion;
        break;
    default:
        break;
    }
    if (page) {
        ui->stackedWidget->setCurrentWidget(page);
        ui->stackedWidget->show();
        ui->lText->setAlignment(Qt::AlignTop | Qt::AlignHCenter | Qt::AlignVCenter);
    } else {
        ui->stackedWidget->hide();
        ui->lText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

void WgtQuestion::updateTranslation()
{
    ui->retranslateUi(this);
}

// --- completion --------------------------------------------------------------

void WgtComplete::updateTranslation()
{
    ui->retranslateUi(this);
}

// --- dispense ----------------------------------------------------------------

WgtCashout::WgtCashout(QWidget* parent) : AbstractWgtCashout(parent), ui(new Ui::WgtCashout)
{
    ui->setupUi(this);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtCashout::onNextClicked);
}

WgtCashout::~WgtCashout()
{
    delete ui;
}

void WgtCashout::setNextEnabled(bool enabled)
{
    ui->pbNext->setEnabled(enabled);
}

void WgtCashout::setNextButtonText(QString text)
{
    ui->pbNext->setText(text + QStringLiteral(" >"));
}

void WgtCashout::setInfo(QString caption, QString value, bool done)
{
    ui->lPurse->setText(caption + QLatin1Char('\n') + value);
    ui->lPursePic->setAlignment(Qt::AlignCenter);
    ui->lPursePic->setPixmap(QPixmap(done ? QStringLiteral(":/icons/ok.png") : QStringLiteral(":/icons/coins.png")));
    // Applied afresh, so that the new picture's rules are seen.
    setStyleSheet(styleSheet());
}

void WgtCashout::initText()
{
    ui->lText->setText(tr("We are dispensing"));
}

void WgtCashout::setText(QString text)
{
    ui->lText->setText(text);
}

void WgtCashout::onTimer(int) {}

void WgtCashout::updateTranslation()
{
    ui->retranslateUi(this);
}

// --- change provider ---------------------------------------------------------

void WgtChangeProvider::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lLeaveLogo->clear();
    ui->lChangeLogo->clear();
}

// --- out of service ----------------------------------------------------------

NoWorkForm::NoWorkForm(QWidget* parent) : AbstractNoWorkForm(parent), ui(new Ui::NoWorkForm)
{
    ui->setupUi(this);
    ui->lTextState->clear();
    connect(ui->pbService1, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton1Click);
    connect(ui->pbService2, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton2Click);
    connect(ui->pbService3, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton3Click);
    connect(ui->pbService4, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton4Click);
}

NoWorkForm::~NoWorkForm()
{
    delete ui;
}

void NoWorkForm::setMessage(QString text, bool isError)
{
    ui->lText->setText(text);
    ui->lIcon->setPixmap(QPixmap(isError ? QStringLiteral(":/icons/error.png")
                                         : QStringLiteral(":/icons/information.png")));
}

void NoWorkForm::setTextState(QString text)
{
    ui->lTextState->setText(text);
}

// The default skin's out-of-service texts share this context with other
// translations; the showcase's carry their own disambiguation.
#define SHOWCASE_TR(text) tr(text, "showcase")

void NoWorkForm::updateTranslation()
{
    ui->lText->setText(SHOWCASE_TR("Service temporarily unavailable"));
}

void NoWorkForm::setInfo(QString version, QString build, QString owner, QString inn, QString tpin,
                         QString officeAddress, QString pointNumber, QString supportPhone)
{
    static const QString item = QStringLiteral(
        "<span style='font-size: 16px'><span style='font-weight: bold; color: #ffa7a7;'>%1: </span>"
        "<span style='color: #ffa7a7;'>%2</span></span>");
    // The dealer's texts are plain text in a rich-text label.
    auto paragraph = [](const QList<QPair<QString, QString>>& items) {
        QStringList parts;
        for (const auto& entry : items)
            if (!entry.second.isEmpty())
                parts << item.arg(entry.first, entry.second.toHtmlEscaped());
        return QStringLiteral("<p>%1</p>").arg(parts.join(QLatin1Char(' ')));
    };
    QString text = item.arg(SHOWCASE_TR("version"), QStringLiteral("%1.%2").arg(version, build).toHtmlEscaped());
    text += paragraph({{SHOWCASE_TR("The owner of the terminal"), owner}, {SHOWCASE_TR("INN"), inn}, {SHOWCASE_TR("TPIN"), tpin}});
    text += paragraph({{SHOWCASE_TR("Office address"), officeAddress}, {SHOWCASE_TR("Point number"), pointNumber},
                       {SHOWCASE_TR("Support phone"), supportPhone}});
    ui->lDealerInfo->setText(text);
}
