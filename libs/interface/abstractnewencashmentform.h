#pragma once

#include "abstractadminhelper.h"

#include <common/banknotecountlist.h>
#include <common/icassette.h>
#include <common/serviceoperation.h>
#include <common/statisticoncassetteid.h>
#include <common/statisticontransactiontype.h>
#include <common/statisticonusertype.h>

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

// One row of the encashment history.
typedef ServiceOperation ServiceOperationEntry;

// The encashment screen: cassettes, their contents and the collector's actions.
class AbstractNewEncashmentForm : public QDialog
{
    Q_OBJECT
public:
    enum CassetteButton {
        Unload = 1,
        Load = 2,
        EnableFill = 4,
        DisableFill = 8,
        ChangeNominal = 16
    };
    Q_ENUM(CassetteButton)
    typedef int CassetteButtons;     // CassetteButton bits
    enum AdditionalOption {
        PrintProviderReport = 1,
        PrintWithZReport = 2
    };
    typedef int AdditionalOptions;   // AdditionalOption bits

    explicit AbstractNewEncashmentForm(QWidget* parent = nullptr) : QDialog(parent), adminHelper(nullptr) {}
    ~AbstractNewEncashmentForm() override;

    // Keeps the helper, follows its clock and sends it the report requests.
    virtual void setAdminHelper(AbstractAdminHelper* helper);
    virtual void setCassetteGroups(QList<CassetteGroup> groups) = 0;
    virtual ICassette* currentCassette() = 0;
    virtual void setCurrentCassette(ICassette* cassette) = 0;
    virtual void setCassetteStatistic(ICassette* cassette, StatisticOnUserType statistic) = 0;
    virtual void setUserTypeStatistics(StatisticOnCassetteId statistics) = 0;
    virtual void setTransactionStatistics(StatisticOnTransactionType statistics) = 0;
    virtual void setCassetteButtonsVisible(ICassette* cassette, CassetteButtons buttons) = 0;
    virtual void setCassetteButtonsEnabled(ICassette* cassette, CassetteButtons buttons) = 0;
    virtual void setAdditionalOptions(bool visible, AdditionalOptions options) = 0;
    virtual AdditionalOptions additionalOptions() = 0;
    virtual void setBackButtonEnabled(bool enabled) = 0;
    virtual void setEncashmentAllowed(bool allowed) = 0;
    virtual void setCassetteListEnabled(bool enabled) = 0;
    virtual void showLoadDialog(int count) = 0;
    virtual void closeLoadDialog() = 0;
    virtual void showChangeBanknoteDialog(QHash<int, QList<double>> nominals, int currencyId, double nominal) = 0;
    virtual void closeChangeBanknoteDialog() = 0;
    // A slot, so that the forms object's language change reaches it.
public slots:
    virtual void updateTranslation() = 0;
public:
    virtual void setCurrentStateTab(bool current) = 0;
    virtual bool isCurrentStateTab() = 0;
    virtual void setServiceOperationList(QList<ServiceOperationEntry> entries) = 0;
    virtual void setServiceOperationStatistic(ServiceOperationEntry entry, StatisticOnCassetteId statistics,
                                              StatisticOnTransactionType payments,
                                              BanknoteCountList cassettesAfter) = 0;

public slots:
    virtual void updateCurrentTime(QDateTime now) = 0;

public:
    // Dispenses a restart cut short, booked as planned, for the collector to
    // check by counting; one line each, none to hide them. Nothing by default.
    virtual void setUnconfirmedDispenses(const QStringList& lines);
    // Devices whose cassettes are not listed because they do not answer, one
    // line each, shown above those dispenses. Nothing by default.
    virtual void setDeviceNotices(const QStringList& lines);

signals:
    void cassetteClicked(ICassette* cassette);
    void cassetteButtonClicked(ICassette* cassette, AbstractNewEncashmentForm::CassetteButton button);
    void loadFinished(int count);
    void loadCanceled();
    void changeBanknoteFinished(int currencyId, double nominal);
    void changeBanknoteCanceled();
    void backClicked();
    void encashmentClicked();
    void printClicked(qlonglong serviceId);
    void needServiceInfo(qlonglong serviceId);
    void makeXReport();
    void makeZReport();

protected:
    AbstractAdminHelper* adminHelper;

private:
    void unbindHelper();

    QPointer<AbstractAdminHelper> m_boundHelper;
};
