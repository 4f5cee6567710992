#pragma once

#include <paymentbase/icassettechanger.h>
#include <paymentbase/sale.h>

#include <common/banknotecountlist.h>
#include <common/commission.h>
#include <common/field.h>
#include <common/paymentattribute.h>
#include <common/paymentsettings.h>
#include <common/providerrange.h>
#include <devices/vrejectionerror.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

class AbstractDevices;
class AbstractForms;
class AbstractWgtTarvik;
class IPaymentRegister;
class PaymentData;
class PrnDevice;
class RejectionErrorStatistics;
class SessionVarManager;
class QWidget;

// The steps of one payment, in the order the payment process walks them.
enum PaymentStep {
    PAYMENT_STEP_INIT = 0,
    PAYMENT_STEP_PAYNOBILLQUESTION = 1,
    PAYMENT_STEP_OFFERT = 2,
    PAYMENT_STEP_ENTERDATA = 3,
    PAYMENT_STEP_RANGECHECK = 4,
    PAYMENT_STEP_CHECKING = 5,
    PAYMENT_STEP_CHECKERROR = 6,
    PAYMENT_STEP_CHECKTIMEOUT = 7,
    PAYMENT_STEP_POSTCHECK = 8,
    PAYMENT_STEP_PAY = 9,
    PAYMENT_STEP_PAYCHECKING = 10,
    PAYMENT_STEP_BILLOUTQUESTION = 11,
    PAYMENT_STEP_COMPLETE = 12,
    PAYMENT_STEP_ADVERT = 13
};

Q_DECLARE_METATYPE(PaymentStep)
Q_DECLARE_METATYPE(QList<PaymentStep>)

// Base of the root object of every payment plug-in. The kiosk's payment
// process prepares it (init, setPaymentData, setPaymentRegister,
// setSessionVarManager, setPaymentSettings, prepareToStart) and hands it the
// steps it takes over. The order of the virtual operations below is the
// plug-ins' binary contract: add new ones only at the end.
class PaymentBase : public QObject, public ICassetteChanger
{
    Q_OBJECT
    Q_INTERFACES(ICassetteChanger)

public:
    explicit PaymentBase(QObject* parent = nullptr);
    ~PaymentBase() override;

    static QString paymentStepToStr(PaymentStep step);

    static QString commissionTextDefault(const Commission& commission, int currencyId);
    static QString fieldsCheckDefault(bool fiscalRegister, const FieldList& fields);
    static QString attributesCheckDefault(bool fiscalRegister, const PaymentAttributeList& attributes);
    static QString loadCheckTemplateDefault(bool fiscalRegister, const QString& providerId,
                                            const QString& schemaName);
    // The path of the written file, empty (with errorText filled) when it
    // could not be written.
    static QString writeCheckToFile(const Sale& sale, const QString& text, QString* errorText = nullptr);

    // A plain receipt: the text, the feeds, the cut and the presenter. The
    // printer takes the bytes without a word, so only its state afterwards
    // tells whether the paper held out: false, with the log line naming that
    // state in fault, when the printer cannot print any more.
    static bool printPlainReceipt(PrnDevice* printer, const QString& text, QString* fault);

    QString currency(double amount, int precision) const;

    // Fills every "%%key%%" of a receipt template in one pass; values are
    // never expanded again. Placeholders without a value are dropped, or kept
    // as written with keepUnknown.
    static QString fillTemplate(const QString& text, const QMap<QString, QString>& values, bool keepUnknown = false);
    // Dealer texts stored as UTF-8 bytes read one character per byte, turned
    // back into their characters; any other text stays as it is.
    static QString redecoded(const QString& text);

    // The kiosk core hears every stacked report before the plug-in and books
    // those the plug-in does not take. takesStacked() is its question: true
    // once the plug-in's own stacked connection is in place (a queued call
    // after connecting, so reports already posted stay the core's), false
    // after setReleased(). Each true answer is a promise to book that one
    // report, kept even after the release.
    void setReleased();
    bool takesStacked();

    // The dynamic property that is false until a kiosk has bound the plug-in
    // through init(): a developer's bench, which loads the plug-in alone,
    // then refuses its methods instead of running them without their kiosk.
    static constexpr const char* BoundProperty = "kioskBound";

signals:
    void logMessage(QString who, QString messageText) const;
    void resetDeadTimer(qint32 msecs);
    void preStepCanceled(PaymentStep step);
    void preStepComplete(PaymentStep step);
    void stepCanceled(PaymentStep step);
    void stepComplete(PaymentStep step);
    void postStepCanceled(PaymentStep step);
    void postStepComplete(PaymentStep step);
    void finished();
    void cancel();
    void needGoToAdminZone(QString selectedAdminPhone);

public:
    virtual void initAcceptedNominals();
    virtual void enableMoneyReceivers();
    virtual void disableMoneyReceivers();
    virtual void testDemoModeAndStack10();
    virtual void updateTarvikButtons(AbstractWgtTarvik* widget, bool checkMinAmount, bool checkCommission);
    virtual void log(const QString& text) const;
    virtual void showForm(QWidget* widget, int timeoutMs, bool processEvents);
    virtual QString saveReceipt(const Sale& sale, const QMap<QString, QString>& values) const;
    virtual void printReceipt(QString fileName, bool fiscal, QString providerName, double amount);

protected slots:
    virtual void onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes);
    virtual void onMoneyReceiversEscrow(double nominal);
    virtual void onMoneyReceiversReject(VRejectionError::TypeError error);

public:
    virtual QString paymentSchemaName() const;
    virtual void init(QObject* db, AbstractForms* forms, AbstractDevices* devices, bool demo);
    virtual void setPaymentData(PaymentData* data);
    virtual void setPaymentSettings(PaymentSettings settings);
    virtual void setSessionVarManager(SessionVarManager* manager);
    virtual void setRangesCache(QList<ProviderRange> ranges);
    virtual void setPaymentRegister(IPaymentRegister* reg);
    virtual void prepareToStart();
    virtual QString commissionText() const;
    virtual QString tarvikText() const;
    virtual QString loadCheckTemplate() const;
    virtual QString fieldsCheck(const FieldList& fields) const;
    virtual QString attributesCheck(const PaymentAttributeList& attributes) const;
    virtual QString saveReceipt() const;
    virtual void printReceipt(bool fiscal);
    virtual QString processBarCode(QString code);
    virtual void setValueForCurrentFieldForm(QString value);

signals:
    // The cassette changer's operations are signals: calling them through
    // ICassetteChanger emits them, and the kiosk books the movement.
    void addBanknotes(int toCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void removeBanknotes(int fromCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void transferBanknotes(int fromCassetteId, int toCassetteId, const BanknoteCountList& banknotes,
                           int sessionId) override;

public slots:
    virtual QList<PaymentStep> overlappedPreSteps();
    virtual QList<PaymentStep> overlappedSteps();
    virtual QList<PaymentStep> overlappedPostSteps();
    virtual bool goToPreStep(PaymentStep step, bool forward);
    virtual bool goToStep(PaymentStep step, bool forward);
    virtual bool goToPostStep(PaymentStep step, bool forward);
    virtual bool timeout();
    virtual void testBill();

private slots:
    // Every stacked report of the acceptors arrives here: the register
    // journals it before the plug-in's own handling books it.
    void onStackedReport(int toCassetteId, const BanknoteCountList& banknotes);

protected:
    bool isFiscalPrinter() const;
    // True, with a log line naming the call, while no kiosk has bound the
    // plug-in (init() not called, as on a developer's bench).
    bool refusedUnbound(const char* call) const;

    AbstractDevices* devices;
    QObject* db;
    AbstractForms* forms;
    PaymentData* paymentData;
    PaymentSettings paymentSettings;
    // Declared for the plug-ins, which keep their current step here; the
    // base itself never reads it.
    PaymentStep currentStep;
    QList<ProviderRange> rangesCache;
    SessionVarManager* sessionVarManager;
    RejectionErrorStatistics* rejectionStatistics;
    IPaymentRegister* paymentRegister;
    bool demoMode;
    bool moneyReceiversEnabled;
    QList<double> acceptedNotes;
    QList<double> acceptedCoins;

private:
    bool m_stackedConnected = false;
    bool m_stackedTaken = false;
    bool m_released = false;
    bool m_coreAsks = false;
    int m_stackedPromised = 0;
};
