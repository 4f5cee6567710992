#include "wgtmainform.h"
#include "dialogforms.h"

#include <servicescreens/skinwebpage.h>

#include <QPainter>

// The page, logo and frame operations are the shared ones (servicescreens/skin).

WgtMainForm::WgtMainForm(QWidget* parent)
    : AbstractWgtMainForm(parent), ui(new QDEFAULT_FORM(WgtMainForm))
{
    ui->setupUi(this);
    // The background image of the style sheet is drawn for the form itself.
    setAttribute(Qt::WA_StyledBackground, true);
    ui->wvAdvert->setPage(new SkinWebPage(ui->wvAdvert));
    ui->wvAdvert->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                 | QPainter::SmoothPixmapTransform);
}

WgtMainForm::~WgtMainForm()
{
    delete ui;
}

void WgtMainForm::updateTranslation()
{
    ui->retranslateUi(this);
}
