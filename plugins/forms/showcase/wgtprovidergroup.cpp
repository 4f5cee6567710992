#include "wgtprovidergroup.h"
#include "customerscreens.h"
#include "ui_wgtprovidergroup.h"

#include <QLayout>
#include <QStyle>

WgtProviderGroup::WgtProviderGroup(QWidget* parent) : AbstractWgtProviderGroup(parent), ui(new Ui::WgtProviderGroup)
{
    ui->setupUi(this);
    connect(ui->pbProviderSearch, &QPushButton::clicked, this, &AbstractWgtProviderGroup::searchProviderClicked);
    setMapping({ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8});
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtProviderGroup::onNextPage);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtProviderGroup::onPrevPage);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtProviderGroup::onMainMenu);
}

WgtProviderGroup::~WgtProviderGroup()
{
    delete ui;
}

void WgtProviderGroup::setProviderButton(QObject* button, QString text, QString iconPath, bool isGroup)
{
    auto* b = qobject_cast<QwwRichTextButton*>(button);
    if (!b)
        return;
    if (text.isEmpty()) {
        // The tile keeps its isGroup value for the next fill.
        b->setText(QString());
        b->setHtml(QString());
        b->hide();
        return;
    }
    // The sheet's [isGroup] rules only follow a new value on a re-polish,
    // which is dear: only when the value changes, and before the face is
    // laid out in the new palette. A polish alone drops the tile's cached
    // rules; an unpolish before it would also reset its palette and font
    // only for the polish to set them again.
    if (b->property("isGroup") != QVariant(isGroup)) {
        b->setProperty("isGroup", isGroup);
        b->style()->polish(b);
    }
    CustomerScreens::setEntryTile(b, iconPath, text);
    b->show();
    b->update();
}

void WgtProviderGroup::setGroupInfo(QString name, QString iconPath)
{
    const QPixmap icon = CustomerScreens::shrunkLogo(iconPath, ui->lGroupIcon->size());
    if (icon.isNull())
        ui->lGroupIcon->clear();
    else
        ui->lGroupIcon->setPixmap(icon);
    CustomerScreens::showFittedName(ui->lGroupName, name);
}

void WgtProviderGroup::setPageInfo(int page, int count)
{
    ui->lPage->setText(QString::number(page));
    ui->lPageTotal->setText(QString::number(count));
    ui->pbNext->setEnabled(page != count);
}

void WgtProviderGroup::updateTranslation()
{
    ui->retranslateUi(this);
    CustomerScreens::blankTiles(this);
}

void WgtProviderGroup::showEvent(QShowEvent* event)
{
    AbstractWgtProviderGroup::showEvent(event);
    // Only this page's layouts run before the measuring: processing every
    // pending event here let timers, input and the idle time-out switch
    // screens in the middle of a show.
    layout()->activate();
    ui->widgetContent->layout()->activate();
    adjustButtonSizes();
}

void WgtProviderGroup::adjustButtonSizes()
{
    // Four columns and two rows of 20 px margins and gaps.
    const QSize content = ui->widgetContent->size();
    CustomerScreens::fixTileSizes(this, QSize((content.width() - 100) / 4, (content.height() - 60) / 2));
}
