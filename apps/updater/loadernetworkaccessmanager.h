#pragma once

#include "abstractloader.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

class QAuthenticator;

// Downloads (GET, resumed with a Range header) and uploads (PUT) through a
// network access manager made anew for every transfer.
class LoaderNetworkAccessManager : public AbstractLoader
{
    Q_OBJECT
public:
    explicit LoaderNetworkAccessManager(QObject* parent = nullptr);

    QList<ProtocolSupport> supportedProtocols() const override;
    // "203(ContentNotFoundError)".
    static QString errorName(int code);

public slots:
    bool download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume) override;
    bool upload(QString url, QString fileName, int timeoutMs, AuthInfo auth) override;

private slots:
    void timeout();
    void slotAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void slotProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void downloadReadyRead();
    void slotProgress(qint64 done, qint64 total);
    void replyError(QNetworkReply::NetworkError code);
    void done();

private:
    void makeAccessManager();
    QNetworkRequest makeRequest(const QUrl& url);
    void finish(bool error, QString name, QString text);
    void writeReady();
    // Ends the download for a write its file could not take.
    void stopWriting(const QString& why);

    QFile m_file;
    AuthInfo m_auth;
    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
    QNetworkRequest m_request;
    QPointer<QNetworkAccessManager> m_accessManager;
    qint64 m_resumeFrom = 0;
    bool m_bodyStarted = false;
    bool m_credentials = false;
    QString m_writeError;
};
