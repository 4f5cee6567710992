#pragma once

// A plain stand-in for the encashment screen, on the interface library's base,
// until it gets its own form: every operation is present and the screen
// carries the object names the kiosk and the style sheet use.

#include <interface/abstractnewencashmentform.h>

class Keyboard;
class QLabel;
class QLineEdit;
class QPushButton;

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
