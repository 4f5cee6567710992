#pragma once

// Test doubles of the kiosk side of a payment plug-in: the device set with
// an acceptor whose signals come from a real second thread, a printer that
// records what it is asked to do, a database object that records events and
// rejection counts, and a payment register with set amounts.

#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/paymentbase.h>

#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <support/nulldbpay.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/prndevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgttarvik.h>

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <functional>

// Runs fn in a thread of its own and waits for it: the device thread of a
// real acceptor plug-in emits its signals this way.
inline void runInDeviceThread(const std::function<void()>& fn)
{
    QThread* thread = QThread::create(fn);
    thread->start();
    thread->wait();
    delete thread;
}

// Acceptor plug-ins are a QObject beside the device interface; the
// interface's notifications are real signals of that QObject.
class FakeBillValidator : public QObject, public AbstractBillValidator
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractBillValidator)
public:
    QStringList calls;
    QList<double> nominals;

    void LoopOfCommands() override {}
    void billDisable() override { calls << QStringLiteral("billDisable"); }
    void billEnable() override { calls << QStringLiteral("billEnable"); }
    void billReset() override {}
    void billTerminateLoop() override {}
    void billStack() override {}
    void billReturn() override {}
    void enableNominal(QList<double> list) override
    {
        nominals = list;
        calls << QStringLiteral("enableNominal");
    }

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void billEscrow(double nominal) override;
    void billError2(QString err, QString desc, qint32 fatal = 0) override;
    void billReject(VRejectionError::TypeError error) override;
};

class FakeCoinAcceptor : public QObject, public AbstractCoinAcceptor
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractCoinAcceptor)
public:
    QStringList calls;
    QList<double> nominals;

    void LoopOfCommands() override {}
    void coinDisable() override { calls << QStringLiteral("coinDisable"); }
    void coinEnable() override { calls << QStringLiteral("coinEnable"); }
    void coinReset() override {}
    void coinTerminateLoop() override {}
    void enableNominal(QList<double> list) override
    {
        nominals = list;
        calls << QStringLiteral("enableNominal");
    }

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void coinError(QString err, QString desc, qint32 fatal = 0) override;
};

class RecordingPrinter : public PrnDevice
{
    Q_OBJECT
public:
    bool fiscal = false;
    QStringList calls;   // "printString:<text>", "feed", "sell:<name>:<sum>" ...

    bool isKKM() override { return fiscal; }
    void printString(QString text) override { calls << QStringLiteral("printString:") + text; }
    void feed() override { calls << QStringLiteral("feed"); }
    void cut() override { calls << QStringLiteral("cut"); }
    void dispense() override { calls << QStringLiteral("dispense"); }
    void openBill() override { calls << QStringLiteral("openBill"); }
    void sell(QString name, QString sum) override { calls << QStringLiteral("sell:%1:%2").arg(name, sum); }
    void closeBill(QString sum) override { calls << QStringLiteral("closeBill:") + sum; }
};

class FakeDevices : public AbstractDevices
{
    Q_OBJECT
public:
    void readSettings() override {}
    void setCurrencyId(int) override {}
    void loadDevice(AbstractDevice::DeviceType) override {}
    void updatePrinterSettings() override {}
    int openedCassette() override { return 0; }
    void refreshCassettes() override {}
};

// A cash-in screen that records the button states it is given.
class FakeWgtTarvik : public AbstractWgtTarvik
{
    Q_OBJECT
public:
    QList<QPair<bool, bool>> states;   // (back, next)

    void setCommission(QString, QString, bool) override {}
    void setToPay(QString, QString, bool) override {}
    void setButtonsText(QString, QString) override {}
    void setHowToPayText(QString) override {}
    void addCustomAmount(QString, QString) override {}
    void updateCustomAmount(QString, QString) override {}
    using AbstractWgtTarvik::setAmounts;
    using AbstractWgtTarvik::setPaymentData;
    void setPaymentDescription(QString) override {}
    void setAmounts(QString, QString, QString) override {}
    void setButtonsState(bool backEnabled, bool nextEnabled) override { states << qMakePair(backEnabled, nextEnabled); }
    void setPaymentData(QString, QString, PaymentDataRows) override {}
    void updateTranslation() override {}
};

// A skin without screens of its own that records what it is asked to show.
class FakeForms : public AbstractForms
{
    Q_OBJECT
public:
    QList<QWidget*> shown;

    void setAndShowCentralWidget(QWidget* widget) override { shown << widget; }

    bool isOwnResourceFile(QString) override { return false; }
    void unregisterResources() override {}
    int skinOption() override { return Default1280x1024; }
    AbstractWgtSelect* createWgtSelect() override { return nullptr; }
    AbstractWgtProviderGroup* createWgtProviderGroup() override { return nullptr; }
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override { return nullptr; }
    AbstractWgtPaymentText* createWgtPaymentText() override { return nullptr; }
    AbstractWgtPaymentButtons* createWgtPaymentButtons() override { return nullptr; }
    AbstractWgtChangeProvider* createWgtChangeProvider() override { return nullptr; }
    AbstractWgtPostCheck* createWgtPostCheck() override { return nullptr; }
    AbstractWgtTarvik* createWgtTarvik() override { return nullptr; }
    AbstractWgtCashout* createWgtCashout() override { return nullptr; }
    AbstractWgtQuestion* createWgtQuestion() override { return nullptr; }
    AbstractWgtComplete* createWgtComplete() override { return nullptr; }
    AbstractWgtProgress* createWgtProgress() override { return nullptr; }
    AbstractWgtMainForm* createWgtMainForm() override { return nullptr; }
    AbstractMainForm* createMainForm() override { return nullptr; }
    AbstractNoWorkForm* createNoWorkForm() override { return nullptr; }
    AbstractAdminForm* createAdminForm() override { return nullptr; }
    AbstractAdminInfoForm* createAdminInfoForm() override { return nullptr; }
    AbstractPaySearchForm* createPaySearchForm() override { return nullptr; }
    AbstractAdminPassForm* createAdminPassForm() override { return nullptr; }
    AbstractNewEncashmentForm* createNewEncashmentForm() override { return nullptr; }
    AbstractProviderSearchForm* createProviderSearchForm() override { return nullptr; }
    AbstractSettingsForm* createSettingsForm() override { return nullptr; }
    AbstractLogsForm* createLogsForm() override { return nullptr; }
    AbstractWgtAdvertForm* createWgtAdvertFrom() override { return nullptr; }
    AbstractWgtOffer* createWgtOffer() override { return nullptr; }
    AbstractKeyboard* createKeyboard(int) override { return nullptr; }
};

struct RecordedEvent
{
    qlonglong code;
    QString data;
    EventSender sender;
};

class FakeDb : public QObject, public AbstractDbHW, public NullDbPay
{
    Q_OBJECT
    Q_INTERFACES(AbstractDbHW AbstractDbPay)
public:
    QList<RecordedEvent> events;
    QList<QHash<QString, int>> savedRejections;
    QHash<QString, QList<double>> providerNotes;

    // AbstractDbPay
    ProviderNotes getProviderNotes(const QString& providerId) override
    {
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
        return 1;
    }
    bool setHwsStatus(const QString&, const QString&, bool, const QString&, const QString&, bool) override
    {
        return true;
    }
    HWState getHwsStaus(const QString&) override { return HWState(); }
    HWStateList getHwsStaus() override { return HWStateList(); }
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

class FakeRegister : public IPaymentRegister
{
public:
    double payment = 0;
    double free = 0;
    Sale sale;

    bool addBills(const BanknoteCount&, int) override { return true; }
    double paymentMoney() override { return payment; }
    double freeMoney() override { return free; }
    double money() override { return payment + free; }
    bool open(int) override { return true; }
    void close(int) override {}
    bool isOpened() override { return true; }
    qint64 sessionId() override { return 0; }
    qint64 createForCheckWithCalculator(const Provider&, ICommisionCalculator*) override { return 0; }
    qint64 createForCheck(const Provider&, double, double) override { return 0; }
    bool createPayment(const Provider&, int) override { return true; }
    bool completePayment(double, double, double, bool, int) override { return true; }
    bool cancelPayment() override { return true; }
    bool isPaymentCreated() override { return payment > 0; }
    qint64 transactionId() override { return qint64(sale.transactionId()); }
    Sale lastSale() override { return sale; }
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
    QList<Stacked> stacked;
    QList<double> escrows;
    int fieldsCheckCalls = 0;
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
    static constexpr auto callReject = &TestPlugin::onMoneyReceiversReject;

protected slots:
    void onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes) override
    {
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
