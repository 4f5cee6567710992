#pragma once

#include "cassettechangeregister.h"
#include "logs.h"
#include "validatorrejectcounter.h"

#include <common/banknotecountlist.h>
#include <common/ccmsgtype.h>
#include <common/command.h>
#include <common/group.h>
#include <devices/vrejectionerror.h>
#include <translator/translator.h>
#include <utils/soundplayer.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class AbstractCassetteDevice;
class AbstractDbAccess;
class AbstractDbAdv;
class AbstractDbEnc;
class AbstractDbHW;
class AbstractDbMon;
class AbstractDbPay;
class AbstractDbUtil;
class AbstractDevice;
class AbstractForms;
class Devices;
class IPaymentRegister;
class PaymentInfo;
class SessionVarManager;
class SplashScreenClient;

// The kiosk program's application core: start-up, logs, the work-state
// machine, the command poll and the device registration. Lives in the GUI
// thread; devices reach it through queued signals only.
class Tarvik : public QObject
{
    Q_OBJECT

public:
    explicit Tarvik(QObject* parent = nullptr);
    ~Tarvik() override;

    // The senders whose suspend and resume commands the kiosk obeys.
    static QStringList allowedSuspenders();
    static QString stateName(int state);
    // The 40-hex-digit identifier of this build of the program.
    static QString buildId();
    static QList<Group> extraProviderGroups(int count);

    bool noBillValidator;
    bool demo;
    bool showCursor;
    Translator translator;
    Logs deviceLogs;
    Logs interfaceLogs;
    SplashScreenClient* splashClient;
    IPaymentRegister* paymentRegister;
    CassetteChangeRegister cassetteChanges;
    PaymentInfo* paymentInfo;
    Devices* devices;
    QString pointId, userId;
    QString dealerPerson, dealerInn, dealerTpin, dealerOffice, dealerAddress, dealerPhone, paySystem;
    QString language;
    int currencyId;
    bool barScannerEnabled;
    QObject* paymentProcess;
    AbstractForms* forms;
    SessionVarManager* sessionVars;
    SoundPlayer soundPlayer;
    QObject* dbObject;
    AbstractDbPay* dbPay;
    AbstractDbHW* dbHW;
    AbstractDbMon* dbMon;
    AbstractDbEnc* dbEnc;
    AbstractDbUtil* dbUtil;
    AbstractDbAdv* dbAdv;
    QTimer commandTimer;
    QTimer suspendTimer;
    QTimer formTimer;
    QTimer remainsMoneyTimer;
    int workState;
    Command currentCommand;
    bool fromGroup, fromSearch;
    bool printerReady;
    bool billValidatorFault;
    QString lastBillValidatorCode;
    bool databaseReady;
    bool notSuspended;
    QStringList suspenders;
    ValidatorRejectCounter rejectCounter;
    // A cassette opened while a payment held money: acted on when it ends.
    int deferredOpenedCassette;

    // The groups the select screen got when the kiosk entered service.
    QList<Group> providerGroups;
    // What the out-of-service screen shows now.
    QString noWorkMessage;
    bool noWorkIsError;
    QString noWorkStateText;
    bool started() const { return m_started; }

public slots:
    bool init();
    void start();
    void onAllDevicesInited();
    void updateDealerData();
    void updateSoundEnabled();
    void onLanguageChanged();

    // Logging.
    void onLogMessage(QString source, QString text);
    void onDeviceLogMessage(QString source, QString text);
    void onDBLogMessage(QString text, CcMsgType type);
    void onDBLogMessage(QString text);
    void onTarvikLogMessage(QString text, CcMsgType type);
    void onTarvikLogMessage(QString text);

    // Work state.
    bool checkWorkState();
    void checkWorkStateAndGoToMainForm();
    void updateDatabaseState();
    bool updatePrinterState(bool force);
    void dispStateChanged();
    void bvError2(QString code, QString description, qint32 fatal);
    void bvError2(QString code, QString description);
    void onRejectingLimit(VRejectionError::TypeError type);
    void onSuspendToNoWorkTimeout();
    void onAdminRebootClicked();

    // Remote commands.
    void onCommandTimeout();

    // Devices and cassettes.
    void registerDevice(AbstractDevice* device);
    void initCassettes(AbstractCassetteDevice* device);
    void onCorrectCassetteContent(int cassette, BanknoteCountList banknotes, int target);
    void onCorrectCassetteContent(int cassette, BanknoteCountList banknotes);
    void onCassetteOpened(int cassette, bool opened);
    void onDeviceInitTimedOut(AbstractDevice* device, int kind);

    // Seams of the customer journey and the payment process.
    void onFormTimeout();
    void onTimerRemainsMoneyTimeout();
    void barScanReceived(QString code);
    void goToMainForm();
    void releasePaymentProcess();
    void onNeedGoToAdminPass(QString phone, bool showBack);
    // A payment has ended; a cassette opened meanwhile is acted on now.
    void onPaymentFinished();
    void onPaymentInfoClicked();

private:
    void initLogsAndSettings();
    void saveDefaultSettings();
    bool initDatabase();
    bool initDevices();
    bool loadForms();
    void loadProviderRanges();
    void createPaymentRegister();
    void createPaymentInfo();
    double registerMoney();
    void ensureWaitRebootMarker();
    void takeBackOwnCommands();
    void log(const QString& text);
    void addEvent(int code, const QString& data);
    void setHws(const QString& hwid, const QString& error, bool ready, const QString& description, bool addIfMissing = true);
    void splashLog(const QString& text);
    void setNoWorkMessage(const QString& text, bool isError);
    void setNoWorkState(const QString& text);
    void showNoWorkForm();
    QString settingText(const QVariant& value) const;
    QString formsPluginFile(const QString& name) const;

    QString m_databaseFile;
    bool m_started = false;
};
