#pragma once

#include <common/deviceinforecord.h>
#include <common/hwstate.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QtPlugin>

// Who raised an event; stored as the source names of the vocabulary.
enum EventSender {
    esInterface = 0,
    esGate = 1,
    esMonitoring = 2,
    esProcWarden = 3,
    esPortProbe = 4,
    esUpdater = 5,
    esDevice = 6
};
Q_DECLARE_METATYPE(EventSender)

// One row of events with its vocabulary texts.
struct EventRecord
{
    QString eventId;
    qlonglong eventCode = 0;
    QString data;
    QString source;
    QDateTime creationDate;
    int state = 0;
    QDateTime reportedDate;
    QString description;
    QString eventType;
    int isFatal = 0;
};

// Counted bill rejections of one reason and local day.
struct RejectionErrorRecord
{
    int errorId = 0;
    QString errorName;
    int errorCount = 0;
    QDate errorDate;
    QString description;
};

// Bytes of one program and UTC day.
struct TrafficItem
{
    qlonglong tcId = 0;
    qlonglong send = 0;
    qlonglong receive = 0;
    QString program;
    QDate day;
};

// Device states, device information, rejection statistics, traffic and events
// of info.dat.
class AbstractDbHW
{
public:
    AbstractDbHW()
    {
        senderNames.insert(esDevice, QStringLiteral("device"));
        senderNames.insert(esInterface, QStringLiteral("tarvikinterface"));
        senderNames.insert(esGate, QStringLiteral("tarvikgate"));
        senderNames.insert(esMonitoring, QStringLiteral("monitoring"));
        senderNames.insert(esProcWarden, QStringLiteral("procwarden"));
        senderNames.insert(esPortProbe, QStringLiteral("portprobe"));
        senderNames.insert(esUpdater, QStringLiteral("updater"));
    }
    virtual ~AbstractDbHW() {}

    virtual bool setHwsStatus(const QString& hwid, const QString& error, bool ready,
                              const QString& description, const QString& version,
                              bool addIfMissing) = 0;
    virtual HWState getHwsStaus(const QString& hwid) = 0;
    virtual HWStateList getHwsStaus() = 0;
    virtual int getNotSendedHwsStatus(QList<HWState>& out) = 0;
    // 0 no row, 1 nothing new, -1 new text in info (or a failed query, info empty).
    virtual int getHwInformation(const QString& hwid, QString& info) = 0;
    virtual int addHwInformation(const QString& hwid, const QString& info, const QString& hash) = 0;
    virtual int updateStatusRecId(const QList<QPair<qlonglong, QString> >& ids) = 0;
    virtual int setDeviceInfo(const QString& deviceName, const QString& model,
                              const QString& romVersion, const QString& port,
                              const QList<Attribute>& params) = 0;
    virtual DeviceInfoRecord getDeviceInfo(const QString& deviceName) = 0;
    virtual void addRejectionErrors(const QHash<QString, int>& counts) = 0;
    virtual QList<RejectionErrorRecord> getRejectionErrorList() = 0;
    virtual void addTransferredBytes(const QString& program, const qulonglong& sent,
                                     const qulonglong& received) = 0;
    virtual int getTrafficItems(QList<TrafficItem>& out) = 0;
    virtual int updateServerTc(qlonglong tcId, qlonglong serverId) = 0;

    virtual int addEvent(qlonglong eventCode, const QString& data, EventSender source) = 0;
    virtual int getNotSendedEvent(QList<EventRecord>& out) = 0;
    virtual int changeEventState(const QList<EventRecord>& events, int state) = 0;
    virtual int changeEventState(const QList<EventRecord>& events) = 0;
    virtual QList<EventRecord> getEventList(int limit, const QString& lang) = 0;

protected:
    QMap<int, QString> senderNames;
};

#define AbstractDbHW_iid "com.tarvik.AbstractDbHW"
Q_DECLARE_INTERFACE(AbstractDbHW, AbstractDbHW_iid)
