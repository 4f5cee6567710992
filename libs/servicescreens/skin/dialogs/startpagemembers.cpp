// Members of the start page that every skin compiles against its own class
// header and designer form (a skin's dialogforms.h names the forms): the same
// widgets by object name in each skin.
#include "wgtmainform.h"
#include "dialogforms.h"

#include <servicescreens/skinwebpage.h>

#include <QPixmap>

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
    // Fitted into the label less 50 across; a smaller logo keeps its size.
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
        // A page taken out would stay drawn in the frame; it stays a child
        // of the start page.
        if (item->widget() && item->widget() != widget)
            item->widget()->hide();
        delete item;
    }
    if (widget)
        layout->addWidget(widget);
}
