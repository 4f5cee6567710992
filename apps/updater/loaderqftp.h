#pragma once

#include "abstractloader.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

class FtpClient;

// Downloads over FTP with raw commands, so that a partial file continues
// with REST; uploads in passive mode. A fresh client for every transfer.
class LoaderQFtp : public AbstractLoader
{
    Q_OBJECT
public:
    explicit LoaderQFtp(QObject* parent = nullptr);
    ~LoaderQFtp() override;

    QList<ProtocolSupport> supportedProtocols() const override;

public slots:
    bool download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume) override;
    bool upload(QString url, QString fileName, int timeoutMs, AuthInfo auth) override;

private slots:
    void sendMessage(QString text);
    void slotProgress(qint64 done, qint64 total);
    void ftpDone(bool error);
    void timeout();
    void writeToFile();

private:
    FtpClient* makeClient(const QUrl& url, const AuthInfo& auth, bool anonymousWhenEmpty);

    QFile m_file;
    QPointer<FtpClient> m_ftp;
    QTimer m_timer;
    // Why the local file did not take what came; empty while it does.
    QString m_writeError;
};
