/*
 * Shows local pages and pictures in a web view and keeps its top level within the shared and
 * advert folders. showLocalFile checks the path, has prepareWebView install a SkinWebPage on the
 * view and then loads the file. Later top-level navigation comes through acceptNavigationRequest,
 * which asks the same allowedFile. Refusals and script messages go to the log.
 */
#include "skinwebpage.h"

#include <common/applicationpaths.h>

#include <QDebug>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QWebView>

SkinWebPage::SkinWebPage(QObject* parent) : QWebPage(parent)
{
}

QStringList SkinWebPage::pageFolders()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths)
        return {};
    return {paths->sharedPath(), paths->advertPath()};
}

QString SkinWebPage::allowedFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    // The canonical path has links and ".." resolved, so the comparison below sees where the file
    // really lies; it is empty for a file that does not exist, which is refused.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty())
        return QString();
    for (const QString& folder : pageFolders()) {
        // The folder is made canonical as well, or a link in its own path would make every file in
        // it fail. The added slash keeps out neighbours that share a prefix: with root /x/adv,
        // /x/adv/a.html passes and /x/adv2/a.html does not.
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The folder itself is the base of the image page.
        if (!root.isEmpty() && (file == root || file.startsWith(root + QLatin1Char('/'))))
            return file;
    }
    return QString();
}

bool SkinWebPage::showLocalFile(QWebView* view, const QString& path, bool image)
{
    const QString file = allowedFile(QUrl::fromLocalFile(path));
    if (file.isEmpty()) {
        qWarning().noquote() << "Skin: page refused:" << path;
        return false;
    }
    // Comes before the history and load calls, because it may replace the view's page, and the
    // history belongs to the page.
    ServiceScreens::prepareWebView(view);
    // A kiosk never goes back, and its pages change all day: pages and
    // objects kept for a return only hold memory (a third more per 1000
    // adverts without this).
    view->history()->setMaximumItemCount(0);
    QWebSettings::clearMemoryCaches();
    if (image) {
        // The generated markup has no address of its own, so the picture's folder serves as its
        // base: /x/adv/a.png gives /x/adv/.
        const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
        view->setHtml(ServiceScreens::imagePage(file), QUrl::fromLocalFile(folder));
    } else {
        view->load(QUrl::fromLocalFile(file));
    }
    return true;
}

bool SkinWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    // Frames inside a page are its business; a new window is a top level too.
    const QUrl url = request.url();
    if ((frame && frame != mainFrame()) || url == QUrl(QStringLiteral("about:blank")) || !allowedFile(url).isEmpty())
        return QWebPage::acceptNavigationRequest(frame, request, type);
    qWarning().noquote() << "Skin: page refused:" << url.toString();
    // False cancels the navigation, and the page shown so far stays.
    return false;
}

void SkinWebPage::javaScriptConsoleMessage(const QString& message, int lineNumber, const QString& sourceID)
{
    qWarning().noquote() << "Skin: page script:" << sourceID + QLatin1Char(':') + QString::number(lineNumber)
                         << message;
}

namespace ServiceScreens {

QString imagePage(const QString& path)
{
    // Encoded for the URL first, then escaped for the attribute: "a&b c.png" becomes
    // "a&amp;b%20c.png". The markup takes it in a single arg() call; a second one would read the
    // %20 as a place marker.
    const QString source = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped();
    return QStringLiteral(
               "<html><head><style type=\"text/css\">body { margin: 0; padding: 0; -moz-user-select: none; "
               "-khtml-user-select: none; -webkit-user-select: none; user-select: none; }</style></head>"
               "<body ondragstart=\"return false;\"><p align=\"center\">"
               "<img src=\"%1\" width=\"100%\" height=\"100%\"/></p></body></html>")
        .arg(source);
}

void prepareWebView(QWebView* view)
{
    // A view that already has a SkinWebPage keeps it, so repeated calls do not pile up pages; a
    // new one is owned by the view.
    if (!qobject_cast<SkinWebPage*>(view->page()))
        view->setPage(new SkinWebPage(view));
    QWebPage* page = view->page();
    page->settings()->setAttribute(QWebSettings::PluginsEnabled, true);
    page->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    page->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    QPalette palette = view->palette();
    // The brush is set for each colour group, since the palette holds them separately and the
    // background would otherwise turn opaque when the window loses focus.
    palette.setBrush(QPalette::Active, QPalette::Base, QBrush(Qt::transparent));
    palette.setBrush(QPalette::Inactive, QPalette::Base, QBrush(Qt::transparent));
    palette.setBrush(QPalette::Disabled, QPalette::Base, QBrush(Qt::transparent));
    page->setPalette(palette);
    view->setAttribute(Qt::WA_OpaquePaintEvent, false);
    view->setAttribute(Qt::WA_TranslucentBackground, true);
}

}
