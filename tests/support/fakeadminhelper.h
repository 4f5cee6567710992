#pragma once

#include <interface/abstractadminhelper.h>

#include <QHash>

// A service helper that answers the screens from canned lists and records
// what they ask: searches, payment look-ups, state changes, prints and the
// settings editor's follow-ups (change actions, the clock).
class FakeAdminHelper : public AbstractAdminHelper
{
    Q_OBJECT
public:
    struct Search
    {
        QString text;
        int filter;
        QDate from;
        QDate to;
    };

    QDateTime getKKMDateTime() override { return QDateTime(); }
    int getCurrencyId() override { return 643; }
    bool addCollector(Collector& c) override
    {
        if (!acceptCollectors)
            return false;
        c.id = nextCollectorId++;
        added << c;
        return true;
    }
    bool editCollector(const Collector& c) override
    {
        edited << c;
        return acceptCollectors;
    }
    void removeCollector(int id) override { removed << id; }
    int dispenserCassetteCount() override { return 0; }
    QList<PluginChoice> getPluginsByType(PluginsInterface::_PluginType type) override { return plugins.value(type); }
    QList<QPair<QString, bool>> getAvalaibleNominals() override { return {}; }
    Collector getActiveCollector() override { return Collector(); }
    bool isProviderReportEnabled() override { return false; }
    void setProviderReportEnabled(bool) override {}
    bool isKKM() override { return false; }
    void getEncashmentStatistic(ServiceOperation&, StatisticOnCassetteId&, StatisticOnTransactionType&,
                                BanknoteCountList&, qlonglong) override {}
    void getEncashmentList(QList<Encashment>&) override {}
    void getTarvikList(QList<TarvikOperation>&) override {}
    void getServiceList(QList<ServiceOperation>&) override {}
    QList<FoundPayment> findPayment(const QString& text, int filter, QDate from, QDate to) override
    {
        searches << Search{text, filter, from, to};
        return found;
    }
    QList<EventRecord> getEventList() override { return events; }
    PaymentTransactionAdditional getPayment(qlonglong id) override
    {
        lookedUp << id;
        return payments.value(id);
    }
    PaymentAttributeList getFavoriteProviders(bool) override { return {}; }
    void setFavoriteProviders(const PaymentAttributeList&) override {}
    QList<RejectionErrorEntry> getRejectionErrorList() override { return rejections; }
    bool setSystemTime(const QDateTime& t) override
    {
        clockSet << t;
        return false;
    }
    CassetteList getDispenserCassettes() override { return CassetteList(); }
    bool hasRecycler() override { return false; }
    void setRecyclerCassetteNominal(int, double) override {}
    void getAcceptedNominals(QList<double>&, QList<double>&) override {}
    void changePaymentState(qlonglong id) override { failed << id; }
    void resetPaymentRepeat(qlonglong id) override { retried << id; }
    BanknoteCountList getCassetteOperations(int session) override { return notes.value(session); }
    int defaultBigCharCount() override { return 0; }
    int defaultSmallCharCount() override { return 0; }
    bool havePrinterCustomSettings() override { return false; }
    void showPrinterCustomSettings() override {}
    int settingsChangeActions() override { return pendingActions; }
    void setSettingsChangeAction(SettingsChangeAction action, bool on) override
    {
        pendingActions = on ? pendingActions | action : pendingActions & ~action;
    }
    void applySettingsChanges() override { applied << pendingActions; }
    int openedCassette() override { return 0; }
    void checkConnection() override {}
    void stopCheckConnection() override {}

    void setActiveCollector(int) override {}
    void setAvalaibleNominals(QList<QPair<QString, bool>>) override {}
    void makeServiceOperation(EncashmentStatistic, bool, bool) override {}
    void printServiceOperationCheck(qlonglong, bool) override {}
    void makeXReport() override { ++xReports; }
    void makeZReport() override { ++zReports; }
    void printPaymentCheck(qlonglong id) override { printed << id; }
    void dispenserPurge() override {}
    void dispenserTestDispense(int) override {}
    void dispenserDispenseBanknote(int) override {}
    void billEnable() override {}
    void billDisable() override {}
    bool isMoneyAcceptorValid() override { return false; }
    bool isDispenserValid() override { return false; }

    bool acceptCollectors = true;
    int nextCollectorId = 10;
    QList<Collector> added;
    QList<Collector> edited;
    QList<int> removed;

    QHash<int, QList<PluginChoice>> plugins;   // by plug-in type
    int pendingActions = 0;
    QList<int> applied;                        // the pending actions at each apply
    QList<QDateTime> clockSet;

    int xReports = 0;
    int zReports = 0;

    QList<FoundPayment> found;
    QList<EventRecord> events;
    QList<RejectionErrorEntry> rejections;
    QHash<qlonglong, PaymentTransactionAdditional> payments;
    QHash<int, BanknoteCountList> notes;

    QList<Search> searches;
    QList<qlonglong> lookedUp;
    QList<qlonglong> failed;
    QList<qlonglong> retried;
    QList<qlonglong> printed;
};
