#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QVector>

// Method of a transport request; every value other than Post acts as Get.
enum HttpMethod {
    Post = 0,   // the Command's body is posted
    Get = 1
};

// One server URL of the transport with its record, by which the transport
// chooses where a Post without its own URL goes.
struct UrlEntry
{
    QString url;
    int priority = 0;
    int okCount = 0;     // replies without a network error from this URL
    int failCount = 0;   // replies with a network error from this URL
    int inFlight = 0;    // requests sent here by the transport's choice, not answered yet
};

// The HTTP transport: queues requests, sends them and gives back exactly one
// queryReplyRecived per request, which keeps its Command until deleteReply.
class AbstractHttpCourier : public QObject
{
    Q_OBJECT
public:
    explicit AbstractHttpCourier(QObject* parent = nullptr);
    ~AbstractHttpCourier() override;

    const QVector<UrlEntry>& urlList() const { return urls; }

public slots:
    // Queues a request; an empty url on a Post lets the transport choose.
    virtual void SendQuery(Command aCommand, QString url = QString(), HttpMethod method = Post) = 0;
    // Drops the request with that id and its reply; an unknown id does nothing.
    virtual void deleteReply(qlonglong requestId) = 0;
    virtual void httpRequestFinished(QNetworkReply* replay) = 0;
    virtual void setProxy(QString pHost, int pPort, QString pUser, QString pPwd) = 0;
    virtual void addUrl(QString url, int priority = 0) = 0;
    // Trust, besides the system's store, the CA certificates of this PEM file
    // (a gateway behind a private CA); an empty path trusts the system only.
    virtual bool setCaCertificatesFile(QString path) = 0;

signals:
    // requestId holds the low 32 bits of the transport's 64-bit id.
    void queryReplyRecived(Command aCommand, QString aReply, qint32 requestId, quint16 status);
    // writeToLog(QString) is this signal with type Debug.
    void writeToLog(QString error, CcMsgType type = CcDebug);
    void bytesTransferred(qulonglong send, qulonglong receive);
    void transportLevelError(QString errorMsg);

protected:
    QString proxyHost;
    int proxyPort;
    QString proxyUser;
    QString proxyPassword;
    bool proxySet;
    QVector<UrlEntry> urls;
};
