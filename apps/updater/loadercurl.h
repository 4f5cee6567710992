#pragma once

#include "abstractloader.h"

#include <QTimer>

#include <cstdio>

typedef void CURL;

// Downloads and uploads over http(s) and ftp through a libcurl easy handle.
// A transfer runs to its end inside the call that starts it; the completion
// follows 100 ms later through the event loop.
class LoaderCURL : public AbstractLoader
{
    Q_OBJECT
public:
    explicit LoaderCURL(QObject* parent = nullptr);
    ~LoaderCURL() override;

    QList<ProtocolSupport> supportedProtocols() const override;

public slots:
    bool download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume) override;
    bool upload(QString url, QString fileName, int timeoutMs, AuthInfo auth) override;

private slots:
    void timeout();
    void slotProgress(qint64 done, qint64 total);

private:
    static size_t writeData(char* data, size_t size, size_t count, void* loader);
    static size_t readData(char* data, size_t size, size_t count, void* loader);

    // Opens the local file and sets every option anew; false when the file
    // cannot be opened (nothing runs then).
    bool prepare(const QString& url, int timeoutMs, const AuthInfo& auth, bool resume);
    void perform(const QString& url);
    void closeStream();
    void scheduleDone();
    void done(int transfer);

    CURL* m_handle = nullptr;
    FILE* m_stream = nullptr;
    QString m_errorText;
    // Why the local file could not take the download: its disk's space, or
    // the system's reason of a failed write.
    QString m_writeError;
    QTimer m_timer;
    qint64 m_resumeFrom = 0;
    bool m_bodyStarted = false;
    bool m_http = false;
    QByteArray m_url8;
    QByteArray m_range;
    QByteArray m_caFile;
};
