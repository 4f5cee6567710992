#pragma once

#include <common/banknotecountlist.h>
#include <common/paymentsettings.h>
#include <common/providerrange.h>

#include <QObject>
#include <QString>

#include <functional>

class AbstractDevices;
class AbstractForms;
class IPaymentRegister;
class SessionVarManager;
class SoundPlayer;
class Translator;

// One customer payment as the kiosk core drives it: the core makes one per
// provider choice through its factory, hands it what it needs, starts it and
// frees it with deleteLater once it has ended or was replaced.
class AbstractPaymentProcess : public QObject
{
    Q_OBJECT

public:
    explicit AbstractPaymentProcess(QObject* parent = nullptr) : QObject(parent) {}

    // Set by the core right after construction and before the first step.
    bool demo = false;
    bool printerAvailable = false;

    virtual void setPaymentSettings(const PaymentSettings& settings, SessionVarManager* vars) = 0;
    virtual void setLanguage(QString language) = 0;
    virtual void setPaymentRegister(IPaymentRegister* reg) = 0;
    virtual void setSoundPlayer(SoundPlayer* player) = 0;
    virtual void setTranslator(Translator* translator) = 0;
    // Reads the provider and loads its payment plug-in; false ends the choice.
    virtual bool setProvider(QString providerId) = 0;
    virtual void setRangesCache(QList<ProviderRange> ranges) = 0;
    virtual bool goToNextStep() = 0;
    virtual void processBarcode(QString code) = 0;
    // The form timer ran out: true when the payment gave up (the core then
    // frees it), false when it goes on.
    virtual bool timeout() = 0;
    // The core has let go of the payment: from now on neither it nor its
    // plug-in books a stacked report.
    virtual void setReleased() = 0;
    // Whether a stacked report that arrives now is booked by the payment;
    // the core books every other one itself.
    virtual bool takesStacked() = 0;

signals:
    void logMessage(QString source, QString text);
    void paymentCancel();
    void paymentComplete();
    void needResetFormTimer(qint32 ms);
    void needGoToAdminZone(QString phone);
    void addBanknotes(int cassetteId, BanknoteCountList notes, int sessionId);
    void removeBanknotes(int cassetteId, BanknoteCountList notes, int sessionId);
    void transferBanknotes(int fromCassetteId, int toCassetteId, BanknoteCountList notes, int sessionId);
};

// Makes the payment process of a provider choice: (database plug-in object,
// device set, forms object). Without one a choice ends as a failed provider.
using PaymentProcessFactory = std::function<AbstractPaymentProcess*(QObject*, AbstractDevices*, AbstractForms*)>;
