#include "wgtchangeprovider.h"
#include "dialogforms.h"

// The constructor and the logo and text operations are the shared ones
// (servicescreens/skin).

void WgtChangeProvider::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lLeaveLogo->clear();
    ui->lChangeLogo->clear();
}
