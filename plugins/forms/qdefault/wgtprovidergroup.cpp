/*
 * Fills and wires the designer form of a provider group's page. The constructor connects the keys
 * to the base class and hands it the eight entry buttons; the overridden setters then write what
 * they are given into the form's widgets. An entry gets its HTML face through CustomerScreens and
 * its background from a style sheet tied to the button's object name. A language change empties
 * the page, so entries, group and page numbers have to be set again after it.
 */
#include "wgtprovidergroup.h"
#include "customerscreens.h"

#include <wwwidgets/qwwrichtextbutton.h>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtprovidergroup15.h"
#else
#include "ui_wgtprovidergroup17.h"
#endif

#include <QPixmap>

WgtProviderGroup::WgtProviderGroup(QWidget* parent)
    : AbstractWgtProviderGroup(parent), ui(new QDEFAULT_FORM(WgtProviderGroup))
{
    ui->setupUi(this);
    connect(ui->pbProviderSearch, &QPushButton::clicked, this, &AbstractWgtProviderGroup::searchProviderClicked);
    // updateTranslation() lists the same eight buttons; a button added here but not there would
    // keep its old face after a language change.
    setMapping({ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8});
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtProviderGroup::onNextPage);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtProviderGroup::onPrevPage);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtProviderGroup::onMainMenu);
}

WgtProviderGroup::~WgtProviderGroup()
{
    delete ui;
}

QString WgtProviderGroup::entryStyleSheet(const QString& objectName, bool isGroup)
{
    // Folder and file name are joined with nothing between them, so iconFolder has to bring its
    // own closing separator.
    const QString icons = QLatin1String(QDefault::iconFolder);
    const QString look = isGroup ? QStringLiteral("red_button.png);  margin: 0px;  padding: 0px;  "
                                                  "background-color: transparent;  border: 0px;  color:white; }")
                                 : QStringLiteral("grey_button.png);  margin: 0px;  padding: 0px;  "
                                                  "background-color: transparent;  border: 0px;  color: #727272; }");
    const QString pressed = isGroup ? QStringLiteral("red_button_pressed.png);} ")
                                    : QStringLiteral("grey_button_pressed.png);} ");
    // One rule after the other, nothing between them: a stray ";" would
    // make Qt drop the pressed rule.
    return QStringLiteral("QwwRichTextButton#") + objectName + QStringLiteral(" { background-image: url(") + icons
        + look + QStringLiteral(" QwwRichTextButton#") + objectName + QStringLiteral(":pressed  { background-image: url(")
        + icons + pressed;
}

QString WgtProviderGroup::entryFace(const QString& text, const QString& iconPath, int buttonHeight)
{
    // Half the button's height goes to the icon, by integer division: a height of 141 gives 70.
    // setProviderButton() passes the same half.
    return CustomerScreens::tileFace(iconPath, CustomerScreens::tileText(text), buttonHeight / 2,
                                     QDefault::tileRowScale);
}

void WgtProviderGroup::setProviderButton(QObject* button, QString text, QString iconPath, bool isGroup)
{
    auto* b = qobject_cast<QwwRichTextButton*>(button);
    if (!b)
        return;
    // An empty text marks an unused place: the old face is dropped and the button hidden.
    if (text.isEmpty()) {
        b->setHtml(QString());
        b->hide();
        return;
    }
    CustomerScreens::setEntryTile(b, iconPath, text, b->height() / 2, QDefault::tileRowScale);
    b->show();
    // Set on each fill, because the same button may show a sub-group once and a provider the next
    // time.
    b->setStyleSheet(entryStyleSheet(b->objectName(), isGroup));
}

void WgtProviderGroup::setGroupInfo(QString name, QString iconPath)
{
    CustomerScreens::showFittedImage(ui->lGroupIcon, iconPath);
    CustomerScreens::showFittedName(ui->lGroupName, name);
}

void WgtProviderGroup::setPageInfo(int page, int count)
{
    CustomerScreens::showCount(ui->lPage, page);
    CustomerScreens::showCount(ui->lPageTotal, count);
    // Off on the last page: 3 of 3 disables the key, 2 of 3 enables it. An empty group, 0 of 0,
    // disables it too.
    ui->pbNext->setEnabled(page != count);
}

void WgtProviderGroup::updateTranslation()
{
    // Comes first, since it puts the designer's texts back into the widgets that are emptied
    // below.
    ui->retranslateUi(this);
    for (QwwRichTextButton* b : {ui->pb1, ui->pb2, ui->pb3, ui->pb4, ui->pb5, ui->pb6, ui->pb7, ui->pb8})
        b->setHtml(QString());
    ui->lGroupIcon->clear();
    CustomerScreens::showFittedName(ui->lGroupName, QString());
    ui->lPage->clear();
    ui->lPageTotal->clear();
}
