#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebPage>

// A web page that opens top-level pages only from local files under the
// given folders; anything else is refused and reported.
class LocalWebPage : public QWebPage
{
    Q_OBJECT

public:
    LocalWebPage(const QStringList& folders, QObject* parent = nullptr);

    // The local file of the URL when its canonical path lies under one of
    // the folders; empty otherwise.
    static QString allowedFile(const QUrl& url, const QStringList& folders);

signals:
    void refused(QString url);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;

private:
    QStringList m_folders;
};
