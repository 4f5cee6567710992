/*
 * Shows an advert file in the form's web view and offers an object to the scripts of its pages.
 * The constructor installs the SkinWebPage before it connects to the main frame, because the
 * signal must come from the page that later loads the advert. A path that names no existing file
 * leaves the current advert in place.
 */
#include "wgtadvertfrom.h"
#include "skinwebpage.h"

#if SERVICESCREENS_LAYOUT == 15
#include "ui_wgtadvertfrom15.h"
#else
#include "ui_wgtadvertfrom17.h"
#endif

#include <common/applicationpaths.h>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QWebFrame>

WgtAdvertFrom::WgtAdvertFrom(QWidget* parent)
    : AbstractWgtAdvertForm(parent), ui(new SERVICESCREENS_LAYOUT_FORM(WgtAdvertFrom))
{
    ui->setupUi(this);
    ui->webView->setPage(new SkinWebPage(ui->webView));
    connect(ui->webView->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &WgtAdvertFrom::populateJavaScriptWindowObject);
}

WgtAdvertFrom::~WgtAdvertFrom()
{
    delete ui;
}

void WgtAdvertFrom::setWebViewHtml(QString url)
{
    QString path = url;
    if (QDir::isRelativePath(path)) {
        ApplicationPaths* paths = ApplicationPaths::getInstance();
        path = (paths ? paths->sharedPath() : QString()) + path;
    }
    if (!QFileInfo(path).isFile())
        return;
    SkinWebPage::showLocalFile(ui->webView, path, !QImageReader::imageFormat(path).isEmpty());
}

void WgtAdvertFrom::setJavaScriptObject(QObject* object)
{
    AbstractWgtAdvertForm::setJavaScriptObject(object);
}

void WgtAdvertFrom::populateJavaScriptWindowObject()
{
    // The window object is cleared at each load, which drops objects added earlier, so the object
    // is added again here.
    if (QObject* object = javaScriptObject())
        ui->webView->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("Obj"), object);
}

void WgtAdvertFrom::updateTranslation()
{
    ui->retranslateUi(this);
}
