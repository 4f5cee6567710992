#include "wgtprogress.h"
#include "dialogforms.h"
#include "screenhelpers.h"

// The constructor and the bar operations are the shared ones (servicescreens/skin).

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
