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

    QDateTime getKKMDateTime() override { return printerTime; }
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
    QList<QPair<QString, bool>> getAvalaibleNominals() override { return nominals; }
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
    PaymentAttributeList getFavoriteProviders(bool byPopularity) override
    {
        return byPopularity ? favouritesByPopularity : favouritesInOrder;
    }
    void setFavoriteProviders(const PaymentAttributeList& ids) override
    {
        QStringList order;
        for (const PaymentAttribute& a : ids)
            order << a.name();
        favouriteOrders << order;
    }
    QList<RejectionErrorEntry> getRejectionErrorList() override { return rejections; }
    bool setSystemTime(const QDateTime& t) override
    {
        clockSet << t;
        return false;
    }
    CassetteList getDispenserCassettes() override { return dispenserCassettes; }
    bool hasRecycler() override { return recycler; }
    void setRecyclerCassetteNominal(int cassette, double nominal) override
    {
        calls << QStringLiteral("setNominal:%1:%2").arg(cassette).arg(nominal);
    }
    void getAcceptedNominals(QList<double>& notes, QList<double>& coins) override
    {
        notes = acceptedNotes;
        coins = acceptedCoins;
    }
    void changePaymentState(qlonglong id) override { failed << id; }
    void resetPaymentRepeat(qlonglong id) override { retried << id; }
    BanknoteCountList getCassetteOperations(int session) override { return notes.value(session); }
    int defaultBigCharCount() override { return bigChars; }
    int defaultSmallCharCount() override { return smallChars; }
    bool havePrinterCustomSettings() override { return printerCustomSettings; }
    void showPrinterCustomSettings() override { calls << QStringLiteral("showPrinterCustomSettings"); }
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
    void setAvalaibleNominals(QList<QPair<QString, bool>> n) override { savedNominals << n; }
    void makeServiceOperation(EncashmentStatistic, bool, bool) override {}
    void printServiceOperationCheck(qlonglong, bool) override {}
    void makeXReport() override { ++xReports; }
    void makeZReport() override { ++zReports; }
    void printPaymentCheck(qlonglong id) override { printed << id; }
    void dispenserPurge() override { calls << QStringLiteral("purge"); }
    void dispenserTestDispense(int cassette) override { calls << QStringLiteral("testDispense:%1").arg(cassette); }
    void dispenserDispenseBanknote(int cassette) override { calls << QStringLiteral("dispense:%1").arg(cassette); }
    void billEnable() override { calls << QStringLiteral("billEnable"); }
    void billDisable() override { calls << QStringLiteral("billDisable"); }
    bool isMoneyAcceptorValid() override { return false; }
    bool isDispenserValid() override { return false; }

    bool acceptCollectors = true;
    int nextCollectorId = 10;
    QList<Collector> added;
    QList<Collector> edited;
    QList<int> removed;

    QHash<int, QList<PluginChoice>> plugins;   // by plug-in type
    QDateTime printerTime;                     // null: no printer clock
    int bigChars = 0;
    int smallChars = 0;
    bool printerCustomSettings = false;
    QList<QPair<QString, bool>> nominals;
    QList<QList<QPair<QString, bool>>> savedNominals;
    PaymentAttributeList favouritesByPopularity;
    PaymentAttributeList favouritesInOrder;
    QList<QStringList> favouriteOrders;        // the ids of each setFavoriteProviders
    QStringList calls;                         // device and printer calls, in order
    CassetteList dispenserCassettes;           // not owned
    bool recycler = false;
    QList<double> acceptedNotes;
    QList<double> acceptedCoins;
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
