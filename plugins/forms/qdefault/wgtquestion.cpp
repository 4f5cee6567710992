#include "wgtquestion.h"
#include "dialogforms.h"
#include "screenhelpers.h"

// The constructor and the question and button operations are the shared ones
// (servicescreens/skin).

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
