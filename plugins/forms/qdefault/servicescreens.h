#pragma once

// Plain stand-ins for the settings and encashment screens, on the interface
// library's bases, until they get their own forms: every operation is present
// and the screens carry the object names the kiosk and the style sheets use.

#include <interface/abstractnewencashmentform.h>
#include <interface/abstractsettingsform.h>

class Keyboard;
class QLabel;
class QLineEdit;
class QPushButton;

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
