#pragma once

#include <common/banknotecountlist.h>
#include <common/collector.h>
#include <common/encashment.h>
#include <common/encashmentstatistic.h>
#include <common/foundpayment.h>
#include <common/icassette.h>
#include <common/paymentattribute.h>
#include <common/paymenttransaction.h>
#include <common/pluginsinterface.h>
#include <common/serviceoperation.h>
#include <common/statisticoncassetteid.h>
#include <common/statisticontransactiontype.h>
#include <common/tarvikoperation.h>
#include <dbinterfaces/abstractdbhw.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>

// One installed plug-in the settings editor offers.
struct PluginChoice
{
    QString path;            // "plugins/" + the plug-in's file name
    QString name;            // its caption
    bool preferred = false;  // emphasised, and preselected when the stored value matches none
};

// Counted bill rejections of one reason and day, with their description.
typedef RejectionErrorRecord RejectionErrorEntry;

// What the service screens may ask of the kiosk: collectors, the stores'
// lists, printer and device queries, settings follow-ups, the connection
// check and the service operations.
class AbstractAdminHelper : public QObject
{
    Q_OBJECT
public:
    enum SettingsChangeAction {
        UpdatePrinterSettings = 1,
        ChangeDealerData = 2,
        ChangeSoundEnabled = 4,
        ReadDeviceSettings = 8,
        NeedRestartInterface = 16,
        NeedRestartAll = 32
    };
    Q_ENUM(SettingsChangeAction)

    explicit AbstractAdminHelper(QObject* parent = nullptr) : QObject(parent) {}

    virtual QDateTime getKKMDateTime() = 0;
    virtual int getCurrencyId() = 0;
    // Both false when the store refused the record; an added one gets its id.
    virtual bool addCollector(Collector& collector) = 0;
    virtual bool editCollector(const Collector& collector) = 0;
    virtual void removeCollector(int id) = 0;
    virtual int dispenserCassetteCount() = 0;
    virtual QList<PluginChoice> getPluginsByType(PluginsInterface::_PluginType type) = 0;
    virtual QList<QPair<QString, bool>> getAvalaibleNominals() = 0;
    virtual Collector getActiveCollector() = 0;
    virtual bool isProviderReportEnabled() = 0;
    virtual void setProviderReportEnabled(bool enabled) = 0;
    virtual bool isKKM() = 0;
    virtual void getEncashmentStatistic(ServiceOperation& operation, StatisticOnCassetteId& cassettes,
                                        StatisticOnTransactionType& payments, BanknoteCountList& cassettesAfter,
                                        qlonglong serviceId) = 0;
    virtual void getEncashmentList(QList<Encashment>& list) = 0;
    virtual void getTarvikList(QList<TarvikOperation>& list) = 0;
    virtual void getServiceList(QList<ServiceOperation>& list) = 0;
    virtual QList<FoundPayment> findPayment(const QString& text, int statusFilter, QDate from, QDate to) = 0;
    virtual QList<EventRecord> getEventList() = 0;
    // The payment with its provider's name and fields and its gateway status.
    virtual PaymentTransactionAdditional getPayment(qlonglong ptId) = 0;
    // One attribute per provider: name the provider id, value its name.
    virtual PaymentAttributeList getFavoriteProviders(bool byPriority) = 0;
    virtual void setFavoriteProviders(const PaymentAttributeList& providers) = 0;
    virtual QList<RejectionErrorEntry> getRejectionErrorList() = 0;
    virtual bool setSystemTime(const QDateTime& time) = 0;
    virtual CassetteList getDispenserCassettes() = 0;
    virtual bool hasRecycler() = 0;
    virtual void setRecyclerCassetteNominal(int cassette, double nominal) = 0;
    virtual void getAcceptedNominals(QList<double>& notes, QList<double>& coins) = 0;
    virtual void changePaymentState(qlonglong ptId) = 0;
    virtual void resetPaymentRepeat(qlonglong ptId) = 0;
    virtual BanknoteCountList getCassetteOperations(int sessionId) = 0;
    virtual int defaultBigCharCount() = 0;
    virtual int defaultSmallCharCount() = 0;
    virtual bool havePrinterCustomSettings() = 0;
    virtual void showPrinterCustomSettings() = 0;
    // SettingsChangeAction bits waiting for applySettingsChanges.
    virtual int settingsChangeActions() = 0;
    virtual void setSettingsChangeAction(SettingsChangeAction action, bool on) = 0;
    virtual void applySettingsChanges() = 0;
    virtual int openedCassette() = 0;
    virtual void checkConnection() = 0;
    virtual void stopCheckConnection() = 0;

public slots:
    virtual void setActiveCollector(int id) = 0;
    virtual void setAvalaibleNominals(QList<QPair<QString, bool>> nominals) = 0;
    virtual void makeServiceOperation(EncashmentStatistic statistic, bool needPrintReport, bool withZReport) = 0;
    virtual void printServiceOperationCheck(qlonglong serviceId, bool needPrintReport) = 0;
    virtual void makeXReport() = 0;
    virtual void makeZReport() = 0;
    virtual void printPaymentCheck(qlonglong ptId) = 0;
    virtual void dispenserPurge() = 0;
    virtual void dispenserTestDispense(int cassette) = 0;
    virtual void dispenserDispenseBanknote(int cassette) = 0;
    virtual void billEnable() = 0;
    virtual void billDisable() = 0;
    virtual bool isMoneyAcceptorValid() = 0;
    virtual bool isDispenserValid() = 0;

signals:
    void toLog(QString source, QString text);
    void billLog(QString text);
    void collectorsInfoChanged();
    void currentTimeChanged(QDateTime now);
    void checkConnectionResult(bool ok, QString text);
    void encashmentCompleted(qlonglong serviceId);
    // A receipt asked for was not printed: no printer is ready to print it.
    void receiptNotPrinted();
    void tarvikOperationCompleted(qlonglong serviceId);
    void changeDealerData();
    void changeSoundEnabled();
};
