#pragma once

#include <QStringList>
#include <QWebPage>

class QWebView;

// The web page of the skin's advert views: top-level pages open only from
// local files under the kiosk's shared and advert folders; anything else is
// refused and logged, as are the page's script errors.
class SkinWebPage : public QWebPage
{
    Q_OBJECT
public:
    explicit SkinWebPage(QObject* parent = nullptr);

    // The folders pages may come from, as they are now (the advert folder
    // follows the language).
    static QStringList pageFolders();
    // The canonical local file of the URL when it lies under one of the
    // folders; empty otherwise.
    static QString allowedFile(const QUrl& url);

    // Prepares the view (plug-ins on, no scroll bars, transparent) and shows
    // the local file in it: an image on the image page, anything else as a
    // page. False when the file is not one the views may show.
    static bool showLocalFile(QWebView* view, const QString& path, bool image);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
    void javaScriptConsoleMessage(const QString& message, int lineNumber, const QString& sourceID) override;
};

namespace ServiceScreens {
// The page that shows one image centred over the whole view, without
// selection or dragging.
QString imagePage(const QString& path);
// Plug-ins on, both scroll bars off, a transparent background.
void prepareWebView(QWebView* view);
}
