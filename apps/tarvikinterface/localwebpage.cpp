#include "localwebpage.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QWebFrame>

LocalWebPage::LocalWebPage(const QStringList& folders, QObject* parent)
    : QWebPage(parent), m_folders(folders)
{
}

QString LocalWebPage::allowedFile(const QUrl& url, const QStringList& folders)
{
    if (!url.isLocalFile())
        return QString();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty())
        return QString();
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && file.startsWith(root + QLatin1Char('/')))
            return file;
    }
    return QString();
}

bool LocalWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    // Frames inside a page are its business; a new window is a top level too.
    if ((frame && frame != mainFrame()) || !allowedFile(request.url(), m_folders).isEmpty())
        return QWebPage::acceptNavigationRequest(frame, request, type);
    emit refused(request.url().toString());
    return false;
}
