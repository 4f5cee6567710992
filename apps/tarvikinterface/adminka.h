#pragma once

#include <common/banknotecountlist.h>
#include <common/collector.h>
#include <paymentbase/icassettechanger.h>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class AbstractAdminHelper;
class AbstractDbEnc;
class AbstractDbHW;
class AbstractDbMon;
class AbstractDbPay;
class AbstractDevices;
class AbstractForms;
class AbstractNewEncashmentForm;
class AdminHelper;
class PrnDevice;
class QTimer;
class QWidget;

// The service zone: the collector login, the screens of the zone and the way
// between them, the menu commands, the devices' note movements while someone
// is logged in, and the fiscal register's daily Z report. Lives in the GUI
// thread; the devices reach it through queued signals only.
class Adminka : public QObject, public ICassetteChanger
{
    Q_OBJECT
    Q_INTERFACES(ICassetteChanger)

public:
    // The presenter of the encashment screen: a QObject with the signals
    // toLog(QString,QString), stoped(), addBanknotes, removeBanknotes,
    // transferBanknotes, cassetteOpened(int), cassetteNotEmpty(int) and the
    // slot start(). Made anew for each visit of the screen.
    typedef std::function<QObject*(AbstractNewEncashmentForm*, AbstractDevices*, AbstractDbPay*, AbstractDbEnc*,
                                   AbstractAdminHelper*)>
        PresenterFactory;

    // The kiosk's own presenter of the encashment screen.
    static PresenterFactory defaultPresenterFactory();

    explicit Adminka(QObject* parent = nullptr);
    ~Adminka() override;

    void setLanguage(const QString& language);
    void setDatabase(QObject* database);
    void setDevices(AbstractDevices* devices);
    void setForms(AbstractForms* forms);
    void disconnectDevices();

    AdminHelper* adminHelper() const { return m_helper; }
    Collector currentCollector() const { return m_currentCollector; }
    // The device signals of the zone are connected (someone is logged in).
    bool devicesConnected() const { return m_devicesConnected; }
    // The encashment screen's presenter while it exists.
    QObject* presenter() const { return m_presenter; }

    // The keyboard languages of general key 20; a list with an empty or a
    // malformed part is replaced by "EN,RU", which is stored.
    static QStringList keyboardLanguages();

    // Seams: the local clock (the Z report and the lock-out), the presenter,
    // and how the program ends for a restart.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setPresenterFactory(PresenterFactory factory) { m_presenterFactory = std::move(factory); }
    void setExit(std::function<void(int)> exitProgram) { m_exit = std::move(exitProgram); }
    // Whether a process manager runs to carry out the reboot command.
    void setProcessManagerCheck(std::function<bool()> running) { m_processManagerRuns = std::move(running); }
    // The lock-out's end in UTC; invalid when logins are open.
    QDateTime lockedUntil();

public slots:
    virtual void enterInAdminZone(QString phone, bool showBack);
    void goToMainForm();

signals:
    void collectorsInfoChanged();
    void logInInAdminZone(int collectorId, bool isAdmin);
    void logOutFromAdminZone();
    void encashmentCompleted(qlonglong serviceId);
    void tarvikOperationCompleted(qlonglong serviceId);
    void needReboot();
    void toLog(QString source, QString text);
    void addBanknotes(int toCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void removeBanknotes(int fromCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void transferBanknotes(int fromCassetteId, int toCassetteId, const BanknoteCountList& banknotes,
                           int sessionId) override;
    void changeSoundEnabled();
    void changeDealerData();

private slots:
    void findCollector(QString password);
    void goToEncashmentForm();
    void goToSettingsForm();
    void goToSearchPaymentForm();
    void goToSendLogsForm();
    void restartInterface();
    void reboot();
    void goToInformationForm();
    void onInfoRefreshClicked();
    void onBackClicked();
    void printTestCheck();
    void checkTimeForAutoZReport();
    void onStackBanknotes(int cassetteId, BanknoteCountList notes);
    void onDispenseBanknotes(int cassetteId, BanknoteCountList notes);
    void onTransferBanknotes(int sourceCassetteId, int targetCassetteId, BanknoteCountList notes);
    void onEncashmentPresenterStoped();
    void onQuestionBack();
    void onMainBack();
    void showRestartInterfaceConfirm();
    void showRestartAllConfirm();
    void showCassetteOpenedAlert(int cassetteId);
    void showCassetteNotEmptyAlert(int cassetteId);
    void showRegistrationRefusedAlert();
    void showReceiptNotPrinted();

private:
    void checkDefaultCollectors();
    QList<Collector> collectorList();
    Collector defaultAdmin() const;
    Collector defaultCollector() const;
    static bool hasBuiltInPassword(const Collector& collector);
    bool loginLocked();
    void countWrongPassword();
    void resetWrongPasswords();
    void showLoginLock();
    void connectDevices();
    void showCassetteAlert(const QString& text);
    void showQuestion(const QString& text, const QString& yesText, const char* yesSlot);
    void initAutoZReport();
    void show(QWidget* screen);
    void log(const QString& text) { emit toLog(QStringLiteral("Adminka"), text); }
    QDateTime now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }
    AbstractDbEnc* enc() const;
    AbstractDbHW* hw() const;
    AbstractDbMon* mon() const;
    AbstractDbPay* pay() const;
    PrnDevice* printer() const;

    AbstractDevices* m_devices = nullptr;
    QObject* m_database = nullptr;
    AbstractForms* m_forms = nullptr;
    AdminHelper* m_helper = nullptr;
    QString m_enteredPhone;
    Collector m_currentCollector;
    QString m_language;
    QTimer* m_autoZTimer = nullptr;
    // Takes the lock's text off the password screen when the lock ends.
    QTimer* m_lockTimer = nullptr;
    QDateTime m_lastAutoZReport;
    QTime m_autoZReportTime;
    // A failed Z report is tried again, but not before this moment.
    QDateTime m_nextAutoZTry;
    QPointer<QObject> m_presenter;
    QPointer<QWidget> m_widgetBeforeQuestion;
    bool m_devicesConnected = false;
    PresenterFactory m_presenterFactory;
    std::function<QDateTime()> m_now;
    std::function<void(int)> m_exit;
    std::function<bool()> m_processManagerRuns;
};
