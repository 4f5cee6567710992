#pragma once

#include "abstractloader.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class Smtp;

// What the manager knows of one loader.
struct LoaderStats
{
    AbstractLoader* loader = nullptr;   // owned by the manager
    int downloadOk = 0;
    int uploadOk = 0;
    int downloadFailed = 0;
    int uploadFailed = 0;
};

// The update engine's one way of moving files: picks a loader for each URL by
// scheme, capability, past results and the loaders already tried for that
// URL, and runs one download or upload at a time.
class LoadManager : public QObject
{
    Q_OBJECT
public:
    explicit LoadManager(QObject* parent = nullptr);
    // With the given loaders in index order (it takes them over).
    LoadManager(const QList<AbstractLoader*>& loaders, QObject* parent);
    ~LoadManager() override;

    bool download(QString url, QString saveAs, int id, int timeoutMs, AuthInfo auth, bool needResume);
    bool upload(QString url, QString fileName, int id, int timeoutMs, AuthInfo auth);
    // Mails the files; the end comes as uploadingComplite(id, ...). Always true.
    bool sendEmail(AuthInfo auth, QStringList to, QString subject, QString body, QStringList files, int timeoutMs,
                   int id, QString smtpHost, int smtpPort);
    void resetStatistics();

    const QList<LoaderStats>& statistics() const { return m_loaders; }
    bool isBusy() const { return m_busy; }

signals:
    void downloadingComplite(int id, bool error, QString text);
    void uploadingComplite(int id, bool error, QString text);
    void loadProgress(int id, QString fileName, qint64 done, qint64 total);
    void message(QString text);

private slots:
    void slotDownloadComplite(bool error, QString text);
    void slotUploadComplite(bool error, QString text);
    void slotProgress(QString fileName, qint64 done, qint64 total);
    void sendMessage(QString text);
    void smtpDone(bool error, QString text);

private:
    void adopt(AbstractLoader* loader);
    // The loader index for the URL, or -1.
    int choose(const QString& url, bool upload, bool needResume);

    QString m_lastDownloadUrl;
    QString m_lastUploadUrl;
    QList<int> m_triedDownload;
    QList<int> m_triedUpload;
    QList<LoaderStats> m_loaders;
    QPointer<Smtp> m_smtp;
    int m_currentId = 0;
    int m_emailId = 0;
    bool m_busy = false;
    int m_currentIndex = 0;
};
