#include "wgtprogress.h"
#include "screenhelpers.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtprogress15.h"
#else
#include "ui_wgtprogress17.h"
#endif

WgtProgress::WgtProgress(QWidget* parent)
    : AbstractWgtProgress(parent), ui(new QDEFAULT_FORM(WgtProgress))
{
    ui->setupUi(this);
    setDetail(QString());
    connect(ui->pbCancel, &QPushButton::clicked, this, &AbstractWgtProgress::cancelClicked);
}

WgtProgress::~WgtProgress()
{
    delete ui;
}

void WgtProgress::setDetail(const QString& detail)
{
    ui->lDetail->setText(detail);
    ui->lDetail->setVisible(!detail.isEmpty());
}

void WgtProgress::setInformationText(QString text, QString detail, QString cancelText, bool cancelVisible,
                                     bool cancelEnabled)
{
    ui->lText->setText(text);
    setDetail(detail);
    ui->pbCancel->setText(cancelText);
    ui->pbCancel->setVisible(cancelVisible);
    ui->pbCancel->setEnabled(cancelEnabled);
}

void WgtProgress::setIcon(int type)
{
    QWidget* shown = type == Find ? ui->lFind : type == Connect ? ui->lConnect : ui->lInformation;
    QDefault::showOnly({ui->lFind, ui->lInformation, ui->lConnect}, shown);
}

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
    setDetail(detail);
}

void WgtProgress::updateTranslation()
{
    ui->retranslateUi(this);
    // A hidden detail line stays empty, so that the next bar update, which
    // keeps the detail, does not bring up the designer's placeholder.
    ui->lDetail->setText(ui->lDetail->isHidden() ? QString() : QStringLiteral("TextLabel"));
    ui->lFind->clear();
    ui->lInformation->clear();
    ui->lConnect->clear();
}
