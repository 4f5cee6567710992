#include "wgtmainform.h"
#include "skinwebpage.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtmainform15.h"
#else
#include "ui_wgtmainform17.h"
#endif

#include <QPainter>
#include <QPixmap>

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
    QPixmap logo(path);
    const QSize room(ui->lLogo->width() - 50, ui->lLogo->height());
    if (!logo.isNull() && (logo.width() > room.width() || logo.height() > room.height()))
        logo = logo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui->lLogo->setPixmap(logo);
    ui->lLogo->show();
}

void WgtMainForm::setContentWidget(QWidget* widget)
{
    QLayout* layout = ui->fMain->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A page taken out would stay drawn in the frame.
        if (item->widget() && item->widget() != widget)
            item->widget()->hide();
        delete item;
    }
    if (widget)
        layout->addWidget(widget);
}

void WgtMainForm::updateTranslation()
{
    ui->retranslateUi(this);
}
