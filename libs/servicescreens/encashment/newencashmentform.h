/*
 * Declares a screen that a driver runs through the overrides of an abstract form: cassette groups,
 * statistics, button states and dialogs go in, and the private slots take what the user does with
 * the buttons and edit views. The class declares no signals, so the ones it sends are those of its
 * base. Figures of the running and of a past encashment have separate fields, and the detail views
 * and page wrappers are kept in hashes for lookup.
 */
#pragma once

#include <interface/abstractnewencashmentform.h>

#include <QHash>
#include <QPointer>

class BanknoteEditView;
class CassetteEditView;
class CassetteGroupListView;
class EncashmentEdditionalOptions;
class NumberEditView;
class TotalStatisticView;
class WidgetWrapper;

namespace Ui {
class NewEncashmentForm;
}

// The encashment screen. It shows what the driver hands it and reports every
// choice as a signal; what may be done next is the driver's call.
class NewEncashmentForm : public AbstractNewEncashmentForm
{
    Q_OBJECT
public:
    explicit NewEncashmentForm(QWidget* parent = nullptr);
    // Defined out of line because Ui::NewEncashmentForm is only forward-declared here: a delete of
    // ui needs the complete generated class.
    ~NewEncashmentForm() override;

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
    void setUnconfirmedDispenses(const QStringList& lines) override;
    void setDeviceNotices(const QStringList& lines) override;
    bool isCurrentStateTab() override;
    void setServiceOperationList(QList<ServiceOperationEntry> entries) override;
    void setServiceOperationStatistic(ServiceOperationEntry entry, StatisticOnCassetteId statistics,
                                      StatisticOnTransactionType payments,
                                      BanknoteCountList cassettesAfter) override;

    // The report page of a past encashment, as the history tab shows it.
    static QString serviceOperationReport(const ServiceOperationEntry& entry, const StatisticSummaryOnUser& summary,
                                          const BanknoteCountList& cassettesAfter);

public slots:
    void updateCurrentTime(QDateTime now) override;

protected:
    bool event(QEvent* event) override;

private slots:
    void onUnloadClicked();
    void onLoadClicked();
    void onEnableFillClicked();
    void onDisableFillClicked();
    void onChangeNominalClicked();
    void onNumberViewEditFinished(int count);
    void onNumberViewEditCanceled();
    void onBanknoteEditViewEditFinished(Banknote banknote);
    void onBanknoteEditViewEditCanceled();
    void onSelectServiceOperation();
    void onEncashmentButtonClicked();
    void updateEncashmentButtonState();
    void updateTotalStatistics();
    void updateAdditionalOption();

private:
    void emitButton(CassetteButton button);
    void addPage(QWidget* view);
    void showPage(QWidget* view);
    // Without an argument the page is null, so the definition has to cope with a call that names
    // no page.
    void showUnconfirmedNote(QWidget* page = nullptr);
    CassetteEditView* detailView(ICassette* cassette) const;
    qlonglong currentServiceId() const;

    Ui::NewEncashmentForm* ui;
    // A plain pointer that does not follow the cassette's lifetime: it has to be replaced or reset
    // before the cassette goes away.
    ICassette* m_currentCassette;
    // A QPointer turns null by itself when its object is destroyed, so test it before use; the
    // plain pointers around it do not.
    QPointer<QObject> m_currentObject;
    NumberEditView* m_numberEdit;
    BanknoteEditView* m_banknoteEdit;
    CassetteGroupListView* m_groupList;
    TotalStatisticView* m_totals;
    EncashmentEdditionalOptions* m_options;
    bool m_encashmentAllowed;
    bool m_optionsVisible;
    // Totals and payments exist twice, current and history, so filling one pair leaves the other
    // as it was.
    StatisticOnCassetteId m_currentTotals;
    StatisticOnCassetteId m_historyTotals;
    StatisticOnTransactionType m_currentPayments;
    StatisticOnTransactionType m_historyPayments;
    int m_currencyId;
    // Neither hash notices a deleted widget: an entry has to leave together with the view or
    // wrapper it points to, or a lookup returns a dangling pointer.
    QHash<int, CassetteEditView*> m_detailViews;
    QHash<QObject*, WidgetWrapper*> m_wrappers;
    // The note's two parts: devices that do not answer, cut dispenses.
    QStringList m_deviceNotices;
    QStringList m_unconfirmed;
};
