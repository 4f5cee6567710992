#pragma once

// Plain stand-ins for the service screens, on the interface library's bases,
// until the service zone gets its own forms: every operation is present and
// the screens carry the object names the kiosk and the style sheets use.

#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractsettingsform.h>

class Keyboard;
class QLabel;
class QLineEdit;
class QPushButton;

// Out of service: the message (normal or error), the state text, the
// information block and four hidden corner buttons for the administrator's
// combination.
class NoWorkForm : public AbstractNoWorkForm
{
    Q_OBJECT
public:
    explicit NoWorkForm(QWidget* parent = nullptr);

public slots:
    void setMessage(QString text, bool isError = true) override;
    void setTextState(QString text) override;
    void updateTranslation() override;
    void setInfo(QString version, QString build, QString owner, QString inn, QString tpin, QString officeAddress,
                 QString pointNumber, QString supportPhone) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showInfo();

    QLabel* m_message;
    QLabel* m_error;
    QLabel* m_state;
    QLabel* m_info;
    QPushButton* m_corners[4];
    QStringList m_infoValues;
};

class AdminForm : public AbstractAdminForm
{
    Q_OBJECT
public:
    explicit AdminForm(QWidget* parent = nullptr);

public slots:
    void setAdminName(QString name) override;
    void setLogo(QString path) override;
    void showCurrentTime(QDateTime time) override;
    void updateTranslation() override;

private:
    QLabel* m_logo;
    QLabel* m_name;
    QLabel* m_time;
};

class AdminInfoForm : public AbstractAdminInfoForm
{
    Q_OBJECT
public:
    explicit AdminInfoForm(QWidget* parent = nullptr);

public slots:
    void setHwStates(HWStateList states) override;
    void setVersions(QString interfaceVersion, QString gateVersion, QString monitoringVersion,
                     QString updaterVersion) override;
    void setPaymentCount(int inError, int pending) override;
    void updateTranslation() override;

private:
    QLabel* m_states;
    QLabel* m_versions;
    QLabel* m_payments;
};

class AdminPassForm : public AbstractAdminPassForm
{
    Q_OBJECT
public:
    explicit AdminPassForm(QWidget* parent = nullptr);

public slots:
    void setLogo(QString path) override;
    void clearField() override;
    void setBackVisible(bool visible) override;
    void updateTranslation() override;

private:
    QLabel* m_logo;
    QLineEdit* m_password;
    QPushButton* m_back;
    Keyboard* m_keyboard;
};

class PaySearchForm : public AbstractPaySearchForm
{
    Q_OBJECT
public:
    explicit PaySearchForm(QWidget* parent = nullptr);
    Keyboard* keyboard() const { return m_keyboard; }

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void updateTranslation() override;

private:
    Keyboard* m_keyboard;
};

class SettingsForm : public AbstractSettingsForm
{
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);
    Keyboard* keyboard() const { return m_keyboard; }

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void setSettings(QString skin) override;
    void setResultCheckConnection(bool ok, QString text) override;
    void setCollectorList(QList<Collector> collectors) override;
    void updateTime(QDateTime now) override;
    void updateTranslation() override;

private:
    Keyboard* m_keyboard;
    QLabel* m_state;
};

class LogsForm : public AbstractLogsForm
{
    Q_OBJECT
public:
    explicit LogsForm(QWidget* parent = nullptr);

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void prepare() override;
    void setDrives(QStringList drives) override;
    void setSaveVisible(bool visible) override;
    void setSendVisible(bool visible) override;
    void setButtonsEnable(bool enabled) override;
    void setLastState(QString text) override;
    QString getCommentText() override;
    int getDaysChecked() override;
    QString getDriveChecked() override;
    void onPrepareOk(QString size) override;
    void onPrepareError() override;
    void onSaveOk() override;
    void onSaveError() override;
    void updateTranslation() override;

private:
    Keyboard* m_keyboard;
    QLineEdit* m_comment;
    QLabel* m_state;
    QPushButton* m_save;
    QPushButton* m_send;
    QStringList m_drives;
};

// The encashment screen with the object names its style sheet selects.
class NewEncashmentForm : public AbstractNewEncashmentForm
{
    Q_OBJECT
public:
    explicit NewEncashmentForm(QWidget* parent = nullptr);

    void setCassetteGroups(QList<CassetteGroup> groups) override;
    ICassette* currentCassette() override;
    void setCurrentCassette(ICassette* cassette) override;
    void setCassetteStatistic(ICassette* cassette, StatisticOnUserType statistic) override;
    void setUserTypeStatistics(StatisticOnCassetteId statistics) override;
    void setTransactionStatistics(StatisticOnTransactionType statistics) override;
    void setCassetteButtonsVisible(ICassette* cassette, CassetteButtons buttons) override;
    void setCassetteButtonsEnabled(ICassette* cassette, CassetteButtons buttons) override;
    void setAdditionalOptions(bool visible, AdditionalOptions options) override;
    AdditionalOptions additionalOptions() override;
    void setBackButtonEnabled(bool enabled) override;
    void setEncashmentAllowed(bool allowed) override;
    void setCassetteListEnabled(bool enabled) override;
    void showLoadDialog(int count) override;
    void closeLoadDialog() override;
    void showChangeBanknoteDialog(QHash<int, QList<double>> nominals, int currencyId, double nominal) override;
    void closeChangeBanknoteDialog() override;
    void updateTranslation() override;
    void setCurrentStateTab(bool current) override;
    bool isCurrentStateTab() override;
    void setServiceOperationList(QList<ServiceOperationEntry> entries) override;
    void setServiceOperationStatistic(ServiceOperationEntry entry, StatisticOnCassetteId statistics,
                                      StatisticOnTransactionType payments,
                                      BanknoteCountList cassettesAfter) override;

public slots:
    void updateCurrentTime(QDateTime now) override;

private:
    ICassette* m_current;
    AdditionalOptions m_options;
    QLabel* m_time;
    QPushButton* m_back;
    QPushButton* m_encashment;
    class QTabWidget* m_tabs;
};
