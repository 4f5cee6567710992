/*
 * Declares the AbstractDbHW implementation; it adds no data members, so nothing about a device or
 * an event is cached by this class itself. AbstractDbAccess is a virtual base, so a class that
 * joins this controller with others built the same way has one shared copy of it. The calls that
 * fill a list through a reference return an int besides, and the two public forms of
 * changeEventState differ in whether the caller names a state.
 */
#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbhw.h>

// Device states, device information, rejection statistics, traffic and
// events of info.dat.
class DbHWController : public virtual AbstractDbAccess, public AbstractDbHW
{
public:
    bool setHwsStatus(const QString& hwid, const QString& error, bool ready,
                      const QString& description, const QString& version,
                      bool addIfMissing) override;
    HWState getHwsStaus(const QString& hwid) override;
    HWStateList getHwsStaus() override;
    int getNotSendedHwsStatus(QList<HWState>& out) override;
    int getHwInformation(const QString& hwid, QString& info) override;
    int addHwInformation(const QString& hwid, const QString& info, const QString& hash) override;
    int updateStatusRecId(const QList<QPair<qlonglong, QString> >& ids) override;
    int setDeviceInfo(const QString& deviceName, const QString& model, const QString& romVersion,
                      const QString& port, const QList<Attribute>& params) override;
    DeviceInfoRecord getDeviceInfo(const QString& deviceName) override;
    void addRejectionErrors(const QHash<QString, int>& counts) override;
    QList<RejectionErrorRecord> getRejectionErrorList() override;
    void addTransferredBytes(const QString& program, const qulonglong& sent,
                             const qulonglong& received) override;
    int getTrafficItems(QList<TrafficItem>& out) override;
    int updateServerTc(qlonglong tcId, qlonglong serverId) override;

    int addEvent(qlonglong eventCode, const QString& data, EventSender source) override;
    int getNotSendedEvent(QList<EventRecord>& out) override;
    int changeEventState(const QList<EventRecord>& events, int state) override;
    int changeEventState(const QList<EventRecord>& events) override;
    QList<EventRecord> getEventList(int limit, const QString& lang) override;

private:
    // Has room for both public changeEventState forms: they take the same list, and one of them
    // has no state to pass.
    int updateEventStates(const QList<EventRecord>& events, int state, bool ownState);
};
