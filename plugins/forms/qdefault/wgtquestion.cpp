#include "wgtquestion.h"
#include "screenhelpers.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtquestion15.h"
#else
#include "ui_wgtquestion17.h"
#endif

WgtQuestion::WgtQuestion(QWidget* parent)
    : AbstractWgtQuestion(parent), ui(new QDEFAULT_FORM(WgtQuestion))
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
    QWidget* shown = type == Error ? ui->lError : type == Information ? ui->lInformation : ui->lQuestion;
    QDefault::showOnly({ui->lError, ui->lInformation, ui->lQuestion}, shown);
}

void WgtQuestion::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lDetail->setText(QStringLiteral("TextLabel"));
    ui->lError->clear();
    ui->lInformation->clear();
    ui->lQuestion->clear();
}
