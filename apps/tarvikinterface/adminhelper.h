#pragma once

#include <interface/abstractadminhelper.h>

#include <QTimer>

#include <functional>
#include <memory>

class AbstractDevices;
class AbstractDbEnc;
class AbstractDbHW;
class AbstractDbMon;
class AbstractDbPay;
class Payment;
class PrnDevice;
class StatisticSummaryOnBanknote;
struct ProviderStatistic;

// The kiosk side of the service screens: every call goes straight to the
// stores, the device set or the settings on the GUI thread.
class AdminHelper : public AbstractAdminHelper
{
    Q_OBJECT
public:
    explicit AdminHelper(QObject* parent = nullptr);
    ~AdminHelper() override;

    void setDevices(AbstractDevices* devices) { m_devices = devices; }
    void setDb(QObject* db) { m_db = db; }
    void setLanguage(const QString& language) { m_language = language; }

    // Sets the system clock to a local time; the default tries clock_settime,
    // then systemd-timedated. Tests put a recorder here.
    typedef std::function<bool(const QDateTime&)> ClockSetter;
    void setClockSetter(ClockSetter setter) { m_clockSetter = std::move(setter); }
    static bool setOsClock(const QDateTime& localTime);

    // Books the cassette movements that still wait in the journal; true when
    // none waits. A visit is registered only over booked rows, or its receipt
    // would show a movement that the next visit's rows hold.
    typedef std::function<bool()> PendingBookings;
    void setPendingBookings(PendingBookings bookAll) { m_bookPending = std::move(bookAll); }

    // Whether the printer can print now, as the kiosk judges it for the
    // customer's receipts; without one a printer that is there prints.
    typedef std::function<bool()> PrinterCheck;
    void setPrinterCheck(PrinterCheck ready) { m_printerReady = std::move(ready); }

    // The connection check's poll and budget (3000 and 120000 ms).
    void setConnectionCheckTiming(int pollMs, int budgetMs)
    {
        m_checkPollMs = pollMs;
        m_checkBudgetMs = budgetMs;
    }
    // The printer when it can print a receipt now; otherwise null, and the
    // screens hear that no receipt was printed.
    PrnDevice* receiptPrinter();
    // The receipt text of a payment built from its template (no saved copy).
    QString paymentCheckText(const Payment& payment);

    QDateTime getKKMDateTime() override;
    int getCurrencyId() override;
    // Stores a new collector and gives it its id; false when the store refused it.
    bool addCollector(Collector& collector) override;
    bool editCollector(const Collector& collector) override;
    // The edit, and for a built-in collector its settings once the store kept it.
    bool changeCollector(const Collector& collector);
    void removeCollector(int id) override;
    int dispenserCassetteCount() override;
    QList<PluginChoice> getPluginsByType(PluginsInterface::_PluginType type) override;
    QList<QPair<QString, bool>> getAvalaibleNominals() override;
    Collector getActiveCollector() override { return m_activeCollector; }
    bool isProviderReportEnabled() override;
    void setProviderReportEnabled(bool enabled) override;
    bool isKKM() override;
    void getEncashmentStatistic(ServiceOperation& operation, StatisticOnCassetteId& cassettes,
                                StatisticOnTransactionType& payments, BanknoteCountList& cassettesAfter,
                                qlonglong serviceId) override;
    void getEncashmentList(QList<Encashment>& list) override;
    void getTarvikList(QList<TarvikOperation>& list) override;
    void getServiceList(QList<ServiceOperation>& list) override;
    QList<FoundPayment> findPayment(const QString& text, int statusFilter, QDate from, QDate to) override;
    QList<EventRecord> getEventList() override;
    PaymentTransactionAdditional getPayment(qlonglong ptId) override;
    PaymentAttributeList getFavoriteProviders(bool byPriority) override;
    void setFavoriteProviders(const PaymentAttributeList& providers) override;
    QList<RejectionErrorEntry> getRejectionErrorList() override;
    bool setSystemTime(const QDateTime& time) override;
    CassetteList getDispenserCassettes() override;
    bool hasRecycler() override;
    void setRecyclerCassetteNominal(int cassette, double nominal) override;
    void getAcceptedNominals(QList<double>& notes, QList<double>& coins) override;
    void changePaymentState(qlonglong ptId) override;
    void resetPaymentRepeat(qlonglong ptId) override;
    BanknoteCountList getCassetteOperations(int sessionId) override;
    int defaultBigCharCount() override;
    int defaultSmallCharCount() override;
    bool havePrinterCustomSettings() override;
    void showPrinterCustomSettings() override;
    int settingsChangeActions() override { return m_pendingActions; }
    void setSettingsChangeAction(SettingsChangeAction action, bool on) override;
    void applySettingsChanges() override;
    int openedCassette() override;
    void checkConnection() override;
    void stopCheckConnection() override;

public slots:
    void setActiveCollector(int id) override;
    void setAvalaibleNominals(QList<QPair<QString, bool>> nominals) override;
    void makeServiceOperation(EncashmentStatistic statistic, bool needPrintReport, bool withZReport) override;
    void printServiceOperationCheck(qlonglong serviceId, bool needPrintReport) override;
    void makeXReport() override;
    void makeZReport() override;
    void printPaymentCheck(qlonglong ptId) override;
    void dispenserPurge() override;
    void dispenserTestDispense(int cassette) override;
    void dispenserDispenseBanknote(int cassette) override;
    void billEnable() override;
    void billDisable() override;
    bool isMoneyAcceptorValid() override;
    bool isDispenserValid() override;

public:
    // The receipt of a visit and its blocks, in the printer's mark-up.
    QString serviceOperationCheckText(const ServiceOperation& service, const EncashmentStatistic& statistic,
                                      const QHash<QString, BanknoteCountList>& boxContents, bool needPrintReport);
    void banknoteTableText(const StatisticSummaryOnBanknote& summary, QString& table, QString& countText,
                           QString& sumText, double& insertedSum, double& dispensedSum);
    QString cassettesStateText(const QHash<QString, BanknoteCountList>& boxContents, int& totalCount,
                               double& totalSum);
    QString providerReportText(const QList<ProviderStatistic>& list);

private slots:
    void onCurrentTimeChanged();
    void onCheckConnectionTimeout();
    void onBvEscrow(double nominal);
    void onBvStacked(int cassette, BanknoteCountList notes);

private:
    AbstractDbEnc* enc() const;
    AbstractDbPay* pay() const;
    AbstractDbHW* hw() const;
    AbstractDbMon* mon() const;
    PrnDevice* printer() const;
    void log(const QString& text) { emit toLog(QStringLiteral("AdminHelper"), text); }
    QString separator();
    void printReceipt(const QString& text);
    // The copy of a visit's receipt under checks/encashment/; false when it
    // could not be written (path gets the name either way).
    bool writeReceiptCopy(const QString& text, QString* path);

    AbstractDevices* m_devices = nullptr;
    QObject* m_db = nullptr;
    QString m_language;
    Collector m_activeCollector;
    QTimer m_clockTimer;
    int m_pendingActions = 0;
    ClockSetter m_clockSetter;
    PendingBookings m_bookPending;
    PrinterCheck m_printerReady;
    std::unique_ptr<QTimer> m_checkTimer;
    QString m_checkCommandId;
    int m_checkTimeLeft = 0;
    int m_checkPollMs = 3000;
    int m_checkBudgetMs = 120000;
};
