#pragma once

#include "abstractpaymentprocess.h"
#include "cassettechangeregister.h"
#include "logs.h"
#include "validatorrejectcounter.h"

#include <common/banknotecountlist.h>
#include <common/ccmsgtype.h>
#include <common/command.h>
#include <common/group.h>
#include <common/paymentattribute.h>
#include <common/providerrange.h>
#include <common/sessionvarmanager.h>
#include <devices/vrejectionerror.h>
#include <translator/translator.h>
#include <utils/soundplayer.h>

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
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
class AbstractGroup;
class AbstractSplashScreen;
class AbstractWgtPostCheck;
class Adminka;
class AdvertBridge;
class Devices;
class QWebView;
class IPaymentRegister;
class PaymentInfo;
class PrnDevice;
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
    AbstractPaymentProcess* paymentProcess;
    // Makes the payment process of a provider choice; none: every choice fails.
    PaymentProcessFactory paymentProcessFactory;
    AbstractForms* forms;
    // The service zone, made once the devices are set up.
    Adminka* adminka;
    // The forms plug-in file chosen by the skin rule and the style resource applied.
    QString formsFile;
    QString skinResourceFile;
    AbstractWgtPostCheck* infoWidget;
    AbstractSplashScreen* splash;
    QWebView* secondView;
    AbstractGroup* groupRoot;
    // (group id, page) of the provider groups passed on the way down, newest last.
    QList<QPair<int, int>> groupStack;
    QList<ProviderRange> rangesCache;
    QString dispLabel;
    // The remaining-money interval and the pause before start; tests shorten them.
    int remainsMoneyInterval;
    int startDelay;
    // The screens' available geometries, the primary first; unset: the desktop's.
    std::function<QList<QRect>()> screenList;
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
    QTimer storeTimer;
    int workState;
    Command currentCommand;
    bool fromGroup, fromSearch;
    bool printerReady;
    bool billValidatorFault;
    QString lastBillValidatorCode;
    bool databaseReady;
    // The payment store took a write at the last look: money is only taken then.
    bool storeWritable = true;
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
    void updateDispLabel(QString language);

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
    void onStoreTimeout();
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
    void onDeviceLost(AbstractDevice* device, int kind);
    void onDeviceBack(AbstractDevice* device, int kind);

    // Screens, form time-outs and the way into the service menu.
    void resetFormTimeout(qint32 ms);
    void onFormTimeout();
    void goToMainForm();
    void goToSelectProviderForm();
    void goToSplashScreen();
    void onNeedGoToAdminPass(QString phone, bool showBack);
    void onNeedGoToAdminPass(QString phone);
    void onEnteredInAdminZone(int collectorId, bool isAdmin);
    void onAdminBackClicked();
    void updateCollectorsInfo();

    // Provider choice, groups, search and bar codes.
    void onProviderSelected(QString providerId, bool fromGroup, bool fromSearch);
    void onGroupSelected(qint32 groupId);
    void onGroupSelected2(qint32 groupId, qint32 lastGroupId, qint32 currentPage);
    void onSelectProviderInSplashScreen(QString providerId);
    void onSelectGroupInSplashScreen(QString groupId);
    void onSearchProviderClicked();
    void goToPrevStep();
    void barScanReceived(QString code);
    bool splitProviderCode(QString code, QString& providerId, QList<SessionVar>& fieldValues);

    // Payment end and money left in the register.
    void resetTimerRemainsMoney();
    void onTimerRemainsMoneyTimeout();
    void onPaymentComplete();
    void onPaymentCancel();
    void releasePaymentProcess();
    // A payment has ended; a cassette opened meanwhile is acted on now.
    void onPaymentFinished();
    // A stacked report of an acceptor; booked here unless a payment takes it.
    void onMoneyStacked(int cassette, BanknoteCountList banknotes);

    // Adverts and information screens.
    void onSelectAdvert(QString advertId, QString content);
    void onAdvertFinish(QString text);
    void onAdvertExit();
    void onTerminalInfoClicked();
    void onPaymentInfoClicked();

private:
    void initLogsAndSettings();
    void saveDefaultSettings();
    bool initDatabase();
    bool initDevices();
    void connectStacked();
    bool loadForms();
    bool loadFormsPlugin();
    void wireScreens(const QStringList& languages);
    bool loadSplashScreenPlugin();
    void initAdminZone();
    void initSecondScreenAdvert();
    void showSecondScreenAdvert(QString path);
    bool showAdvertPage(const QString& path);
    QList<QRect> screenGeometries() const;
    void loadProviderRanges();
    void createPaymentRegister();
    void createPaymentInfo();
    void connectCassetteChanges(AbstractPaymentProcess* process);
    void enterAdminZone(const QString& phone, bool showBack);
    AbstractPaymentProcess* createPaymentProcess();
    bool loadProviderGroup(const QString& path);
    PaymentAttributeList favouriteProviders();
    void showProviderGroup(int groupId, int page);
    bool onSplashScreen() const;
    void bookStacked(int cassette, const BanknoteCountList& banknotes);
    double registerMoney();
    bool storeTakesWrites();
    void ensureWaitRebootMarker();
    void takeBackOwnCommands();
    void log(const QString& text);
    void addEvent(int code, const QString& data);
    void setHws(const QString& hwid, const QString& error, bool ready, const QString& description, bool addIfMissing = true);
    // The printer's and the paper's rows of the hardware states.
    void setPrinterRows(PrnDevice* texts, int error, bool ready, int paper);
    void splashLog(const QString& text);
    void setNoWorkMessage(const QString& text, bool isError);
    void setNoWorkState(const QString& text);
    void showNoWorkForm();
    QString settingText(const QVariant& value) const;
    QString formsPluginFile(const QString& name) const;
    static bool isPluginName(const QString& name);

    QPointer<AdvertBridge> m_advertBridge;

    QString m_databaseFile;
    bool m_started = false;
};
