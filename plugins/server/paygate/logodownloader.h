#pragma once

#include "handlerwork.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMultiMap>
#include <QSet>
#include <QUrl>

// One logo as the store gives it; its file is <logos>[group_]<id>.png.
struct LogoEntry
{
    QString id;
    QString url;
    QString hash;
    bool isGroup = false;
};

// Brings the provider and group logos onto the disk: zip packets first, then
// one file at a time; a file takes its place only when its MD5 digest is the
// catalogue's. Every run ends with waking the kiosk.
class LogoDownloader : public HandlerWork
{
    Q_OBJECT
public:
    explicit LogoDownloader(VornyHandler* handler);

    void setLogosPath(const QString& path);
    QString logosFolder() const { return logosPath; }
    int doCommand(Command& command);
    bool isRunning() const { return running; }

    static QString md5OfFile(const QString& path);
    QString fileOf(const LogoEntry& entry) const;

public slots:
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status);

signals:
    void packetDownloadFinished();
    void finished();

private slots:
    void onPacketDownloadReplyFinished(QString file, QByteArray data);
    void onIterateDownloadReplyFinished(QString file, QByteArray data);
    void onPacketDownloadFinished();
    void onFinished();

private:
    void checkDisk();
    void requestPointPacket(const QString& pointId);
    void requestPacketByList(int smallest, int largest);
    void sendGet(Command::CommandId type, const QString& url, const QString& file);
    // Empty on success, else the error text.
    QString saveToFile(const QString& file, const QByteArray& data);
    // Moves every wanted file of the staging folder whose digest matches into
    // place, but for a picture larger than the screens draw, which is refused.
    int takeStaged(const QString& folder);
    QString stagingPath() const;
    QString logoServer() const;
    void wake();

    QMultiMap<QUrl, LogoEntry> logoMap;
    // Digests of logos refused (too large, or no picture): not fetched or
    // logged again.
    QSet<QString> refusedHashes;
    int total;
    int done;
    QString logosPath;
    QElapsedTimer runTimer;
    QList<QUrl> requestedUrls;
    int minPacket;
    int maxPacket;
    int runNumber;
    bool running;
};
