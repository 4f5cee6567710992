/*
 * Gives the payment tests a database double and a recording plug-in. A test fills FakeDb with
 * provider nominals if it needs them, hands it to the plug-in through init, and later reads back
 * what was written to it. TestPlugin notes each stacked or escrowed amount and then forwards to
 * PaymentBase, so the base behaviour still runs. The records are plain public members that nothing
 * here clears, so a FakeDb shared between tests has to be emptied by its owner.
 */
#pragma once

// Test doubles of the kiosk side of a payment plug-in: the device set, a
// database object that records events and rejection counts. The devices, the
// printer, the payment register and the skin are the shared fakes.

#include <paymentbase/abstractdevices.h>
#include <paymentbase/paymentbase.h>

#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakepaymentregister.h>
#include <support/nulldbpay.h>
#include <support/recordingprinter.h>

#include <QHash>
#include <QObject>
#include <QStringList>

// The member order matters: addEvent fills this struct with a positional braced initialiser.
struct RecordedEvent
{
    qlonglong code;
    QString data;
    EventSender sender;
};

// QObject has to come first among the bases for moc. Q_INTERFACES lets qobject_cast find both
// database interfaces on this one object. Payment calls not overridden here are left to NullDbPay.
class FakeDb : public QObject, public AbstractDbHW, public NullDbPay
{
    Q_OBJECT
    Q_INTERFACES(AbstractDbHW AbstractDbPay)
public:
    QList<RecordedEvent> events;
    QList<QHash<QString, int>> savedRejections;
    // Nominals by provider id, set by the test and read by getProviderNotes.
    QHash<QString, QList<double>> providerNotes;

    // AbstractDbPay
    ProviderNotes getProviderNotes(const QString& providerId) override
    {
        // An unknown provider gets a default-constructed result. A provider stored with an empty
        // list still gets its id filled in, which keeps the two cases apart.
        ProviderNotes notes;
        if (providerNotes.contains(providerId)) {
            notes.providerId = providerId;
            notes.notes = providerNotes.value(providerId);
        }
        return notes;
    }

    // AbstractDbHW
    void addRejectionErrors(const QHash<QString, int>& counts) override { savedRejections << counts; }
    int addEvent(qlonglong eventCode, const QString& data, EventSender source) override
    {
        events << RecordedEvent{eventCode, data, source};
        // The same result for every event, so tests tell events apart by their place in the list.
        return 1;
    }
    bool setHwsStatus(const QString&, const QString&, bool, const QString&, const QString&, bool) override
    {
        // Reports success but stores nothing.
        return true;
    }
    HWState getHwsStaus(const QString&) override { return HWState(); }
    HWStateList getHwsStaus() override { return HWStateList(); }
    // The output list is left untouched, matching the count of 0.
    int getNotSendedHwsStatus(QList<HWState>&) override { return 0; }
    int getHwInformation(const QString&, QString&) override { return 0; }
    int addHwInformation(const QString&, const QString&, const QString&) override { return 0; }
    int updateStatusRecId(const QList<QPair<qlonglong, QString>>&) override { return 0; }
    int setDeviceInfo(const QString&, const QString&, const QString&, const QString&,
                      const QList<Attribute>&) override
    {
        return 0;
    }
    DeviceInfoRecord getDeviceInfo(const QString&) override { return DeviceInfoRecord(); }
    QList<RejectionErrorRecord> getRejectionErrorList() override { return {}; }
    void addTransferredBytes(const QString&, const qulonglong&, const qulonglong&) override {}
    int getTrafficItems(QList<TrafficItem>&) override { return 0; }
    int updateServerTc(qlonglong, qlonglong) override { return 0; }
    int getNotSendedEvent(QList<EventRecord>&) override { return 0; }
    int changeEventState(const QList<EventRecord>&, int) override { return 0; }
    int changeEventState(const QList<EventRecord>&) override { return 0; }
    QList<EventRecord> getEventList(int, const QString&) override { return {}; }
};

// A payment plug-in that keeps the defaults and records what reaches it.
class TestPlugin : public PaymentBase
{
    Q_OBJECT
public:
    explicit TestPlugin(const QString& schema = QString()) : m_schema(schema) {}

    QString paymentSchemaName() const override { return m_schema; }

    struct Stacked
    {
        int cassette;
        BanknoteCountList notes;
    };
    // One entry per slot call, in arrival order, so a note delivered twice shows up as two
    // entries.
    QList<Stacked> stacked;
    QList<double> escrows;
    int fieldsCheckCalls = 0;
    // Mutable because attributesCheck is const but still has to count.
    mutable int attributesCheckCalls = 0;

    QString fieldsCheck(const FieldList& fields) const override
    {
        ++const_cast<TestPlugin*>(this)->fieldsCheckCalls;
        return PaymentBase::fieldsCheck(fields);
    }
    QString attributesCheck(const PaymentAttributeList& attributes) const override
    {
        ++attributesCheckCalls;
        return PaymentBase::attributesCheck(attributes);
    }

    // Reach the protected state the plug-ins work with.
    bool receiversEnabled() const { return moneyReceiversEnabled; }
    QList<double> notes() const { return acceptedNotes; }
    QList<double> coins() const { return acceptedCoins; }
    RejectionErrorStatistics* statistics() const { return rejectionStatistics; }

    // The protected slots, named from outside for the table-order test.
    static constexpr auto callStacked = &TestPlugin::onMoneyReceiversStacked;
    static constexpr auto callEscrow = &TestPlugin::onMoneyReceiversEscrow;
    // TestPlugin does not override this slot, so the name finds the base member. Access to a
    // protected member pointer must be spelled through the derived class, hence TestPlugin and not
    // PaymentBase.
    static constexpr auto callReject = &TestPlugin::onMoneyReceiversReject;

protected slots:
    void onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes) override
    {
        // Recorded before forwarding, so the entry is already there while the base handles the
        // note.
        stacked << Stacked{toCassetteId, banknotes};
        PaymentBase::onMoneyReceiversStacked(toCassetteId, banknotes);
    }
    void onMoneyReceiversEscrow(double nominal) override
    {
        escrows << nominal;
        PaymentBase::onMoneyReceiversEscrow(nominal);
    }

private:
    QString m_schema;
};
