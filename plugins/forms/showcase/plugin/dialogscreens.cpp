#include "dialogscreens.h"
#include "customerscreens.h"
#include "wgtpostcheck.h"
#include "../../qdefault/skinwebpage.h"
#include "ui_noworkform.h"
#include "ui_wgtcashout.h"
#include "ui_wgtchangeprovider.h"
#include "ui_wgtcomplete.h"
#include "ui_wgtmainform.h"
#include "ui_wgtprogress.h"
#include "ui_wgtquestion.h"

#include <interface/paymentdatarows.h>

#include <QHBoxLayout>
#include <QPixmap>
#include <QRegularExpression>

namespace {
// The room a start-page logo is fitted into: the label less 50 across.
const QSize logoRoom(134, 184);

void showImage(QLabel* label, const QString& path)
{
    const QPixmap image(path);
    if (image.isNull())
        label->clear();
    else
        label->setPixmap(image);
}
}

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

void WgtMainForm::setMainPage(QString path, bool image)
{
    SkinWebPage::showLocalFile(ui->wvAdvert, path, image);
}

void WgtMainForm::setLogoPixmap(QString path)
{
    if (path.isEmpty()) {
        ui->lLogo->hide();
        return;
    }
    ui->lLogo->setPixmap(CustomerScreens::fittedLogo(path, logoRoom));
    ui->lLogo->show();
}

void WgtMainForm::setContentWidget(QWidget* widget)
{
    QLayout* layout = ui->fMain->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A page taken out would stay drawn behind the new one.
        if (item->widget() && item->widget() != widget)
            item->widget()->hide();
        delete item;
    }
    if (widget)
        layout->addWidget(widget);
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

WgtProgress::WgtProgress(QWidget* parent) : AbstractWgtProgress(parent), ui(new Ui::WgtProgress)
{
    ui->setupUi(this);
    ui->lDetail->clear();
    ui->lDetail->hide();
    connect(ui->pbCancel, &QPushButton::clicked, this, &AbstractWgtProgress::cancelClicked);
}

WgtProgress::~WgtProgress()
{
    delete ui;
}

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

void WgtProgress::setProgressSetting(int minimum, int maximum, int value, bool textVisible, QString format)
{
    ui->progressBar->setFormat(format);
    ui->progressBar->setTextVisible(textVisible);
    ui->progressBar->setRange(minimum, maximum);
    setProgress(value, ui->lDetail->text());
}

void WgtProgress::setProgress(int value, QString detail)
{
    ui->progressBar->setValue(value);
    ui->lDetail->setText(detail);
    ui->lDetail->setVisible(!detail.isEmpty());
}

void WgtProgress::updateTranslation()
{
    ui->retranslateUi(this);
}

// --- question ----------------------------------------------------------------

WgtQuestion::WgtQuestion(QWidget* parent) : AbstractWgtQuestion(parent), ui(new Ui::WgtQuestion)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtQuestion::noClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtQuestion::yesClicked);
}

WgtQuestion::~WgtQuestion()
{
    delete ui;
}

void WgtQuestion::setQuestion(QString text, QString noText, bool noEnabled, QString yesText, bool yesEnabled)
{
    ui->lDetail->hide();
    ui->lText->setText(text);
    ui->pbBack->setText(noText);
    ui->pbBack->setEnabled(noEnabled);
    ui->pbNext->setText(yesText);
    ui->pbNext->setEnabled(yesEnabled);
}

void WgtQuestion::setQuestionDetail(QString text, QString detail, QString noText, bool noEnabled, QString yesText,
                                    bool yesEnabled)
{
    setQuestion(text, noText, noEnabled, yesText, yesEnabled);
    ui->lDetail->setText(detail);
    ui->lDetail->show();
}

void WgtQuestion::setButtonVisible(bool noVisible, bool yesVisible)
{
    ui->pbBack->setVisible(noVisible);
    ui->pbNext->setVisible(yesVisible);
}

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

WgtComplete::WgtComplete(QWidget* parent) : AbstractWgtComplete(parent), ui(new Ui::WgtComplete)
{
    ui->setupUi(this);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtComplete::backToMainClicked);
}

WgtComplete::~WgtComplete()
{
    delete ui;
}

void WgtComplete::setThankYouText(QString text)
{
    ui->lThankyou->setText(text);
}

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

WgtChangeProvider::WgtChangeProvider(QWidget* parent)
    : AbstractWgtChangeProvider(parent), ui(new Ui::WgtChangeProvider)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtChangeProvider::backClicked);
    connect(ui->pbLeave, &QPushButton::clicked, this, &AbstractWgtChangeProvider::leaveClicked);
    connect(ui->pbChange, &QPushButton::clicked, this, &AbstractWgtChangeProvider::changeClicked);
}

WgtChangeProvider::~WgtChangeProvider()
{
    delete ui;
}

void WgtChangeProvider::setProvidersInfo(QString stayingProviderId, QString otherProviderId)
{
    showImage(ui->lLeaveLogo, Interface::providerLogoPath(stayingProviderId));
    showImage(ui->lChangeLogo, Interface::providerLogoPath(otherProviderId));
    ui->lLeaveLogo->show();
    ui->lChangeLogo->show();
}

void WgtChangeProvider::setCustomInfo(QString text, QString stayText, QString changeText)
{
    ui->lLeaveLogo->hide();
    ui->lChangeLogo->hide();
    ui->lText->setText(text);
    ui->pbLeave->setText(stayText);
    ui->pbChange->setText(changeText);
}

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
