#include "servicescreens.h"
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

// A widget carrying an object name of the encashment style sheet.
QWidget* named(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

}

// --- out of service ----------------------------------------------------------

NoWorkForm::NoWorkForm(QWidget* parent) : AbstractNoWorkForm(parent)
{
    setObjectName(QStringLiteral("NoWorkForm"));
    auto* layout = new QVBoxLayout(this);
    m_message = label(this, "lMessage", layout);
    m_error = label(this, "lErrorMessage", layout);
    m_error->hide();
    m_state = label(this, "lTextState", layout);
    m_info = label(this, "lInfo", layout);
    m_message->setStyleSheet(QStringLiteral("color: #494949; font: bold 32pt \"Arial\";"));
    m_error->setStyleSheet(QStringLiteral("color: #c3090a; font: bold 32pt \"Arial\";"));
    m_state->setStyleSheet(QStringLiteral("color: #727272; font: 16pt \"Arial\";"));
    m_info->setStyleSheet(QStringLiteral("color: #727272; font: 14pt \"Arial\";"));
    // Invisible to the customer, pressed by the collector in a known order.
    const char* names[] = {"pbButton1", "pbButton2", "pbButton3", "pbButton4"};
    void (AbstractNoWorkForm::*presses[])() = {&AbstractNoWorkForm::onButton1Click, &AbstractNoWorkForm::onButton2Click,
                                            &AbstractNoWorkForm::onButton3Click, &AbstractNoWorkForm::onButton4Click};
    for (int i = 0; i < 4; ++i) {
        m_corners[i] = button(this, names[i], QString(), nullptr);
        m_corners[i]->setFlat(true);
        m_corners[i]->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        m_corners[i]->resize(120, 120);
        connect(m_corners[i], &QPushButton::clicked, this, presses[i]);
    }
}

void NoWorkForm::resizeEvent(QResizeEvent* event)
{
    AbstractNoWorkForm::resizeEvent(event);
    const int w = width() - m_corners[0]->width();
    const int h = height() - m_corners[0]->height();
    m_corners[0]->move(0, 0);
    m_corners[1]->move(w, 0);
    m_corners[2]->move(0, h);
    m_corners[3]->move(w, h);
    for (QPushButton* b : m_corners)
        b->raise();
}

void NoWorkForm::setMessage(QString text, bool isError)
{
    m_message->setText(text);
    m_error->setText(text);
    m_error->setVisible(isError);
    m_message->setVisible(!isError);
}

void NoWorkForm::setTextState(QString text)
{
    m_state->setText(text);
}

void NoWorkForm::setInfo(QString version, QString build, QString owner, QString inn, QString tpin,
                         QString officeAddress, QString pointNumber, QString supportPhone)
{
    m_infoValues = QStringList{QStringLiteral("%1.%2").arg(version, build), owner, inn, tpin, officeAddress, pointNumber,
                    supportPhone};
    showInfo();
}

void NoWorkForm::showInfo()
{
    if (m_infoValues.isEmpty()) {
        m_info->clear();
        return;
    }
    const QStringList captions = {tr("version"), tr("The owner of the terminal"), tr("INN"), tr("TPIN"),
                                  tr("Office address"), tr("Point number"), tr("Support phone")};
    QStringList lines;
    for (int i = 0; i < captions.size() && i < m_infoValues.size(); ++i) {
        if (i == 0 || !m_infoValues.at(i).isEmpty())
            lines << captions.at(i) + QStringLiteral(": ") + m_infoValues.at(i).toHtmlEscaped();
    }
    m_info->setText(lines.join(QStringLiteral("<br/>")));
}

void NoWorkForm::updateTranslation()
{
    showInfo();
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

// --- encashment --------------------------------------------------------------

NewEncashmentForm::NewEncashmentForm(QWidget* parent)
    : AbstractNewEncashmentForm(parent), m_current(nullptr), m_options(0)
{
    setObjectName(QStringLiteral("NewEncashmentForm"));
    auto* layout = new QVBoxLayout(this);
    m_time = label(this, "lCurrentTime", layout);
    layout->addWidget(named(this, "widgetCasseteGroupList"));
    layout->addWidget(named(this, "widgetInfo"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->addTab(named(m_tabs, "tabCurrent"), tr("Current"));
    QWidget* history = named(m_tabs, "tabHistory");
    auto* historyLayout = new QVBoxLayout(history);
    label(history, "labelHistoryList", historyLayout);
    m_tabs->addTab(history, tr("History"));
    layout->addWidget(m_tabs);
    // The views the style sheet names, until the screen gets its own.
    QWidget* views = named(this, "views");
    views->hide();
    for (const char* view : {"BanknoteCountView", "BanknoteEditView", "CassetteEditView", "CassetteGroupView",
                             "CassetteView", "EncashmentEdditionalOptions", "NumberEditView",
                             "StatisticOnUserTypeView", "TotalStatisticView"})
        named(views, view);
    QWidget* buttons = named(this, "wButtons");
    auto* row = new QHBoxLayout(buttons);
    m_back = button(buttons, "pbBack", tr("Back"), row);
    m_encashment = button(buttons, "pbEncashment", tr("Encashment"), row);
    layout->addWidget(buttons);
    connect(m_back, &QPushButton::clicked, this, &AbstractNewEncashmentForm::backClicked);
    connect(m_encashment, &QPushButton::clicked, this, &AbstractNewEncashmentForm::encashmentClicked);
}

void NewEncashmentForm::setCassetteGroups(QList<CassetteGroup>) {}
ICassette* NewEncashmentForm::currentCassette() { return m_current; }
void NewEncashmentForm::setCurrentCassette(ICassette* cassette) { m_current = cassette; }
void NewEncashmentForm::setCassetteStatistic(ICassette*, StatisticOnUserType) {}
void NewEncashmentForm::setUserTypeStatistics(StatisticOnCassetteId) {}
void NewEncashmentForm::setTransactionStatistics(StatisticOnTransactionType) {}
void NewEncashmentForm::setCassetteButtonsVisible(ICassette*, CassetteButtons) {}
void NewEncashmentForm::setCassetteButtonsEnabled(ICassette*, CassetteButtons) {}

void NewEncashmentForm::setAdditionalOptions(bool, AdditionalOptions options)
{
    m_options = options;
}

NewEncashmentForm::AdditionalOptions NewEncashmentForm::additionalOptions() { return m_options; }
void NewEncashmentForm::setBackButtonEnabled(bool enabled) { m_back->setEnabled(enabled); }
void NewEncashmentForm::setEncashmentAllowed(bool allowed) { m_encashment->setEnabled(allowed); }
void NewEncashmentForm::setCassetteListEnabled(bool) {}
void NewEncashmentForm::showLoadDialog(int) {}
void NewEncashmentForm::closeLoadDialog() {}
void NewEncashmentForm::showChangeBanknoteDialog(QHash<int, QList<double>>, int, double) {}
void NewEncashmentForm::closeChangeBanknoteDialog() {}
void NewEncashmentForm::updateTranslation() {}
void NewEncashmentForm::setCurrentStateTab(bool current) { m_tabs->setCurrentIndex(current ? 0 : 1); }
bool NewEncashmentForm::isCurrentStateTab() { return m_tabs->currentIndex() == 0; }
void NewEncashmentForm::setServiceOperationList(QList<ServiceOperationEntry>) {}
void NewEncashmentForm::setServiceOperationStatistic(ServiceOperationEntry, StatisticOnCassetteId,
                                                     StatisticOnTransactionType, BanknoteCountList) {}

void NewEncashmentForm::updateCurrentTime(QDateTime now)
{
    m_time->setText(now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}
