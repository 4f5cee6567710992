#include "wgtcomplete.h"
#include "dialogforms.h"

// The constructor and setThankYouText are the shared ones (servicescreens/skin).

void WgtComplete::updateTranslation()
{
    ui->retranslateUi(this);
}
