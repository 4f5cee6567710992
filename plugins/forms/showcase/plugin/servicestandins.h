#pragma once

// Plain stand-ins for the showcase's service screens, on the interface
// library's bases, until the skin's own land: every operation is present and
// the screens carry the object names the kiosk uses.

#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractsettingsform.h>

class Keyboard;
class QLabel;
class QLineEdit;
class QPushButton;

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
