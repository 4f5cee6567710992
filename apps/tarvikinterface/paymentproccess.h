#pragma once

#include "abstractpaymentprocess.h"

#include <common/field.h>
#include <common/paymentdata.h>
#include <devices/vrejectionerror.h>
#include <paymentbase/icassettechanger.h>
#include <paymentbase/paymentbase.h>

#include <QList>
#include <QString>

#include <functional>

class AbstractDbHW;
class AbstractDbPay;
class AbstractWgtPostCheck;
class RejectionErrorStatistics;
class QWidget;

// One customer payment from the provider choice to the receipt: it loads the
// provider's payment plug-in (or runs without one), walks the steps, shows
// the screens of the skin, checks with the gateway through the store, takes
// the customer's cash into the register and prints the receipt.
//
// The register's database tries process events, so what arrives while a
// register call runs (notes, clicks, answers, plug-in signals, progress
// ticks) is queued and run in order once the call is over; the object is
// never deleted inside such a call.
class PaymentProccess : public AbstractPaymentProcess, public ICassetteChanger
{
    Q_OBJECT
    Q_INTERFACES(ICassetteChanger)

public:
    PaymentProccess(QObject* db, AbstractDevices* devices, AbstractForms* forms, QObject* parent = nullptr);
    ~PaymentProccess() override;

    void setPaymentSettings(const PaymentSettings& settings, SessionVarManager* vars) override;
    void setDemoMode(bool on) { demo = on; }
    void setPrinterAvailable(bool on) { printerAvailable = on; }
    void setReleased() override;
    bool takesStacked() override;

    PaymentStep currentPaymentStep() const { return currentStep; }
    PaymentBase* paymentPlugin() const { return plugin; }
    const PaymentData& data() const { return paymentData; }
    QString pluginFilePath() const { return pluginFile; }
    QString rangeProvider() const { return rangeProviderId; }

    // The cassette changer's operations only emit the signals of the same
    // names, which the core books.
    void addBanknotes(int toCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void removeBanknotes(int fromCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void transferBanknotes(int fromCassetteId, int toCassetteId, const BanknoteCountList& banknotes,
                           int sessionId) override;

public slots:
    void reset();
    bool setProvider(QString providerId) override;
    PaymentStep prevStep();
    PaymentStep nextStep();
    Field getCurrentField();
    void setCurrentField(Field field);
    void setRangesCache(QList<ProviderRange> ranges) override;
    void setLanguage(QString lang) override;
    void setPaymentRegister(IPaymentRegister* reg) override;
    void setSoundPlayer(SoundPlayer* player) override;
    void setTranslator(Translator* value) override;
    bool goToPrevStep();
    bool goToNextStep() override;
    void questionNoClicked();
    void questionYesClicked();
    void changeProviderClicked();
    void onCheckPaymentChanged();
    void onCheckPaymentTimeout(bool failed = false);
    void bvStacked(int cassetteId, BanknoteCountList notes);
    void bvEscrow(double nominal);
    void bvReject(VRejectionError::TypeError reason);
    void initMoneyReceiversEnableNominals();
    void enableMoneyReceiver();
    void disableMoneyReceiver(bool keepReports = false);
    void processBarcode(QString code) override;
    void stupidProgressTimeOut();
    void onPluginPreStepCanceled(PaymentStep step);
    void onPluginPreStepComplete(PaymentStep step);
    void onPluginStepCanceled(PaymentStep step);
    void onPluginStepComplete(PaymentStep step);
    void onPluginPostStepCanceled(PaymentStep step);
    void onPluginPostStepComplete(PaymentStep step);
    void onPluginFinish();
    void onPluginCancel();
    void releasePaymentPlugin();
    bool timeout() override;

private slots:
    void onRemainViewWidgetBackClicked();
    void onRemainViewWidgetNextClicked();
    void testBill();
    void checkAmountAfterPay();
    void onPluginAddBanknotes(int cassetteId, const BanknoteCountList& notes, int sessionId);

protected:
    bool event(QEvent* e) override;

private:
    class RegisterCall;

    void log(const QString& text, const QString& source = QString());
    AbstractDbPay* dbPay() const;
    AbstractDbHW* dbHw() const;
    bool loadPaymentPlugin(const QString& path);
    bool findOffert();
    bool rangeCheckNeeded();
    bool playFirst(const QStringList& names);
    void show(QWidget* widget);
    void showField(const Field& field);
    void showPostCheck();
    bool enterField();
    void enterPay();
    void enterComplete();
    void enterChecking();
    void enterPayChecking();
    void enterBillOutQuestion();
    void printReceipt();
    QString saveReceipt();
    void pay();
    void showAmounts();
    void showTarvikWidget();
    void updateTarvikButtons();
    void takeStacked(int cassetteId, const BanknoteCountList& notes, bool journalled = false);
    bool pluginOverlaps(PaymentStep step);
    bool pluginHandlesPay();
    bool defer(const char* what, std::function<void()> call);
    void runDeferred();
    bool registerBusy() const;
    QString stepName(PaymentStep step) const { return PaymentBase::paymentStepToStr(step); }

    QString language;
    QString offertFile;
    AbstractDevices* devices;
    QObject* db;
    AbstractForms* forms;
    bool fieldValidationPause;
    bool preStepPending;
    bool postStepPending;
    QString receiptFile;
    PaymentBase* plugin;
    RejectionErrorStatistics* rejectionStatistics;
    IPaymentRegister* paymentRegister;
    AbstractWgtPostCheck* remainView;
    SoundPlayer* soundPlayer;
    Translator* translator;
    QString pluginFile;
    PaymentData paymentData;
    PaymentSettings paymentSettings;
    SessionVarManager* sessionVars;
    int fieldIndex;
    int pausedFieldIndex;
    PaymentStep currentStep;
    bool moneyReceiversEnabled;
    QList<ProviderRange> rangesCache;
    QString rangeProviderId;
    bool pluginInUse;
    bool pluginHandlesComplete;

    // Stacked reports: connected once at the own pay step; the core asks
    // takesStacked() before the report reaches this object, and each yes is
    // a promise to book exactly one report.
    bool stackedConnected;
    bool stackedTaken;
    bool released;
    bool coreAsks;
    int stackedPromised;

    // Register calls in progress, the calls queued meanwhile, and a deletion
    // asked for during one.
    int registerDepth;
    bool draining;
    bool deletePending;
    QList<QPair<QString, std::function<void()>>> deferred;
};
