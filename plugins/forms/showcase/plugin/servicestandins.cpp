#include "servicestandins.h"
#include "keyboard.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const char* name, QLayout* layout)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QLayout* layout)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    if (layout)
        layout->addWidget(b);
    return b;
}

Keyboard* addKeyboard(int type, QWidget* parent, QLayout* layout)
{
    auto* k = new Keyboard(type, parent);
    layout->addWidget(k);
    return k;
}

void showLogo(QLabel* label, const QString& path)
{
    const QPixmap logo(path);
    label->setPixmap(logo);
    label->setVisible(!logo.isNull());
}


}

// --- service menu ------------------------------------------------------------

AdminForm::AdminForm(QWidget* parent) : AbstractAdminForm(parent)
{
    setObjectName(QStringLiteral("AdminForm"));
    auto* layout = new QVBoxLayout(this);
    m_logo = label(this, "lLogo", layout);
    m_name = label(this, "lAdminName", layout);
    m_time = label(this, "lCurrentTime", layout);
    connect(button(this, "pbEncashment", tr("Encashment"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::encashmentClicked);
    connect(button(this, "pbTestBill", tr("Test bill"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::testBillClicked);
    connect(button(this, "pbSettings", tr("Settings"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::settingsClicked);
    connect(button(this, "pbSearchPayment", tr("Search payment"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::searchPaymentClicked);
    connect(button(this, "pbSendLogs", tr("Logs"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::sendLogsClicked);
    connect(button(this, "pbInformation", tr("Information"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::informationClicked);
    connect(button(this, "pbRestart", tr("Restart interface"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::restartInterfaceClicked);
    connect(button(this, "pbReboot", tr("Reboot"), layout), &QPushButton::clicked, this,
            &AbstractAdminForm::rebootClicked);
    connect(button(this, "pbBack", tr("Back"), layout), &QPushButton::clicked, this, &AbstractAdminForm::backClicked);
}

void AdminForm::setAdminName(QString name)
{
    m_name->setText(name);
}

void AdminForm::setLogo(QString path)
{
    showLogo(m_logo, path);
}

void AdminForm::showCurrentTime(QDateTime time)
{
    m_time->setText(time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

void AdminForm::updateTranslation()
{
}

AdminInfoForm::AdminInfoForm(QWidget* parent) : AbstractAdminInfoForm(parent)
{
    setObjectName(QStringLiteral("AdminInfoForm"));
    auto* layout = new QVBoxLayout(this);
    m_states = label(this, "lHwStates", layout);
    m_versions = label(this, "lVersions", layout);
    m_payments = label(this, "lPayments", layout);
    connect(button(this, "pbRefresh", tr("Refresh"), layout), &QPushButton::clicked, this,
            &AbstractAdminInfoForm::refreshClicked);
    connect(button(this, "pbBack", tr("Back"), layout), &QPushButton::clicked, this,
            &AbstractAdminInfoForm::backClicked);
}

void AdminInfoForm::setHwStates(HWStateList states)
{
    m_states->setText(tr("%n device(s)", nullptr, states.size()));
}

void AdminInfoForm::setVersions(QString interfaceVersion, QString gateVersion, QString monitoringVersion,
                                QString updaterVersion)
{
    m_versions->setText(QStringList({interfaceVersion, gateVersion, monitoringVersion, updaterVersion})
                            .join(QStringLiteral(" / ")));
}

void AdminInfoForm::setPaymentCount(int inError, int pending)
{
    m_payments->setText(QStringLiteral("%1 / %2").arg(inError).arg(pending));
}

void AdminInfoForm::updateTranslation()
{
}

AdminPassForm::AdminPassForm(QWidget* parent) : AbstractAdminPassForm(parent)
{
    setObjectName(QStringLiteral("AdminPassForm"));
    auto* layout = new QVBoxLayout(this);
    m_logo = label(this, "lLogo", layout);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);
    m_keyboard = addKeyboard(Keyboard::NumberWideZero, this, layout);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, m_password, &QLineEdit::insert);
    connect(m_keyboard, &AbstractKeyboard::clearClicked, m_password, &QLineEdit::clear);
    connect(button(this, "pbOk", tr("OK"), layout), &QPushButton::clicked, this,
            [this]() { emit passwordEntered(m_password->text()); });
    m_back = button(this, "pbBack", tr("Back"), layout);
    connect(m_back, &QPushButton::clicked, this, &AbstractAdminPassForm::backClicked);
}

void AdminPassForm::setLogo(QString path)
{
    showLogo(m_logo, path);
}

void AdminPassForm::clearField()
{
    m_password->clear();
}

void AdminPassForm::setBackVisible(bool visible)
{
    m_back->setVisible(visible);
}

void AdminPassForm::updateTranslation()
{
    m_keyboard->updateTranslation();
}

PaySearchForm::PaySearchForm(QWidget* parent) : AbstractPaySearchForm(parent)
{
    setObjectName(QStringLiteral("PaySearchForm"));
    auto* layout = new QVBoxLayout(this);
    m_keyboard = addKeyboard(Keyboard::TextSmall, this, layout);
    connect(button(this, "pbBack", tr("Back"), layout), &QPushButton::clicked, this,
            &AbstractPaySearchForm::backClicked);
}

void PaySearchForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void PaySearchForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void PaySearchForm::updateTranslation()
{
    m_keyboard->updateTranslation();
}

SettingsForm::SettingsForm(QWidget* parent) : AbstractSettingsForm(parent)
{
    setObjectName(QStringLiteral("SettingsForm"));
    auto* layout = new QVBoxLayout(this);
    m_state = label(this, "lCheckConnection", layout);
    m_keyboard = addKeyboard(Keyboard::TextSmall, this, layout);
    connect(button(this, "pbBack", tr("Back"), layout), &QPushButton::clicked, this,
            &AbstractSettingsForm::backClicked);
}

void SettingsForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void SettingsForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void SettingsForm::setSettings(QString skin)
{
    currentSkin = skin;
}

void SettingsForm::setResultCheckConnection(bool ok, QString text)
{
    m_state->setText((ok ? QStringLiteral("OK: ") : QStringLiteral("Error: ")) + text);
}

void SettingsForm::setCollectorList(QList<Collector>)
{
}

void SettingsForm::updateTime(QDateTime now)
{
    shownDateTime = now;
}

void SettingsForm::updateTranslation()
{
    m_keyboard->updateTranslation();
}

LogsForm::LogsForm(QWidget* parent) : AbstractLogsForm(parent)
{
    setObjectName(QStringLiteral("LogsForm"));
    auto* layout = new QVBoxLayout(this);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("leComment"));
    layout->addWidget(m_comment);
    m_state = label(this, "lLastState", layout);
    m_keyboard = addKeyboard(Keyboard::TextFull, this, layout);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, m_comment, &QLineEdit::insert);
    connect(button(this, "pbPrepare", tr("Prepare"), layout), &QPushButton::clicked, this, &LogsForm::prepare);
    m_save = button(this, "pbSave", tr("Save"), layout);
    m_send = button(this, "pbSend", tr("Send"), layout);
    connect(m_save, &QPushButton::clicked, this, &AbstractLogsForm::onSaveClick);
    connect(m_send, &QPushButton::clicked, this, &AbstractLogsForm::onSendClick);
    connect(button(this, "pbBack", tr("Back"), layout), &QPushButton::clicked, this, &AbstractLogsForm::onBackClick);
}

void LogsForm::setKeyboards(QString iniPath, QStringList languages)
{
    m_keyboard->setKeyboards(iniPath, languages);
}

void LogsForm::setCurrentLang(QString lang)
{
    m_keyboard->setCurrentLang(lang);
}

void LogsForm::prepare()
{
}

void LogsForm::setDrives(QStringList drives)
{
    m_drives = drives;
}

void LogsForm::setSaveVisible(bool visible)
{
    m_save->setVisible(visible);
}

void LogsForm::setSendVisible(bool visible)
{
    m_send->setVisible(visible);
}

void LogsForm::setButtonsEnable(bool enabled)
{
    m_save->setEnabled(enabled);
    m_send->setEnabled(enabled);
}

void LogsForm::setLastState(QString text)
{
    m_state->setText(text);
}

QString LogsForm::getCommentText()
{
    return m_comment->text();
}

int LogsForm::getDaysChecked()
{
    return 1;
}

QString LogsForm::getDriveChecked()
{
    return m_drives.value(0);
}

void LogsForm::onPrepareOk(QString size)
{
    setLastState(size);
}

void LogsForm::onPrepareError()
{
    setLastState(tr("Error"));
}

void LogsForm::onSaveOk()
{
    setLastState(tr("Saved"));
}

void LogsForm::onSaveError()
{
    setLastState(tr("Error"));
}

void LogsForm::updateTranslation()
{
    m_keyboard->updateTranslation();
}
