#pragma once

#include "authinfo.h"

#include <QList>
#include <QObject>
#include <QString>

class QUrl;

// One way of moving a file over the network. Every accepted transfer ends
// with exactly one downloadingComplite or uploadingComplite (true on
// failure), after the loader has closed its file and is free again.
class AbstractLoader : public QObject
{
    Q_OBJECT
public:
    virtual QList<ProtocolSupport> supportedProtocols() const = 0;
    bool isBusy() const { return m_busy; }

    // Bytes of a resumed download are kept in whole blocks of this size.
    static const qint64 kResumeBlock = 1024;
    // Keeps only the whole blocks of a partial file, in place; without a
    // resume wish the file is deleted. Returns the size the download starts at.
    static qint64 preparePartialFile(const QString& path, bool needResume);
    // The login and password go only to the update server and its mirror.
    static bool mayGetCredentials(const QUrl& url);

public slots:
    virtual bool download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume) = 0;
    virtual bool upload(QString url, QString fileName, int timeoutMs, AuthInfo auth) = 0;

signals:
    void downloadingComplite(bool error, QString text);
    void uploadingComplite(bool error, QString text);
    void loadProgress(QString fileName, qint64 done, qint64 total);
    void message(QString text);

protected:
    AbstractLoader(const QString& tag, QObject* parent);

    void log(const QString& text);
    // The refusals every loader shares: busy, a scheme or direction it does
    // not serve, an address with control characters.
    bool accepts(const QString& url, bool upload);
    // Marks the loader busy and returns the number of the new transfer.
    int beginTransfer(bool upload, const QString& file);
    // Ends the numbered transfer once; a late event of a finished one is dropped.
    bool complete(int transfer, bool error, const QString& text);
    int currentTransfer() const { return m_transfer; }

    bool m_isUpload = false;
    bool m_busy = false;
    QString m_currentFile;

private:
    QString m_tag;
    int m_transfer = 0;
    bool m_completed = true;
};
