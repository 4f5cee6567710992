#pragma once

#include <common/statisticoncassetteid.h>
#include <common/statisticontransactiontype.h>
#include <common/statisticonusertype.h>

#include <QFrame>

namespace Ui {
class StatisticOnUserTypeView;
class TotalStatisticView;
class EncashmentEdditionalOptions;
}

// How much money went into and out of one cassette, by customers and collectors.
class StatisticOnUserTypeView : public QFrame
{
    Q_OBJECT
public:
    explicit StatisticOnUserTypeView(QWidget* parent = nullptr);
    ~StatisticOnUserTypeView() override;

    void setStatistic(StatisticOnUserType statistic);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::StatisticOnUserTypeView* ui;
    StatisticOnUserType m_statistic;
    bool m_hasStatistic = false;
};

// The totals of the running or of a past encashment, under the tabs.
class TotalStatisticView : public QWidget
{
    Q_OBJECT
public:
    explicit TotalStatisticView(QWidget* parent = nullptr);
    ~TotalStatisticView() override;

    void setCurrencyId(int id) { m_currencyId = id; }
    int currencyId() const { return m_currencyId; }
    void setStatistic(StatisticOnCassetteId statistics);
    void setStatistic(StatisticOnTransactionType payments);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::TotalStatisticView* ui;
    int m_currencyId;
};

// The print options: reports by providers and with a Z-report, X and Z reports.
class EncashmentEdditionalOptions : public QFrame
{
    Q_OBJECT
public:
    explicit EncashmentEdditionalOptions(QWidget* parent = nullptr);
    ~EncashmentEdditionalOptions() override;

    void setOptionsVisible(bool visible);
    void setPrintReportByProvidersChecked(bool checked);
    bool isPrintReportByProvidersChecked() const;
    void setPrintWithZReportChecked(bool checked);
    bool isPrintWithZReportChecked() const;

signals:
    void makeZReport();
    void makeXReport();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::EncashmentEdditionalOptions* ui;
};

// Keeps one page of the form's stacked widget centred at its preferred size.
class WidgetWrapper : public QFrame
{
    Q_OBJECT
public:
    WidgetWrapper(QWidget* widget, QWidget* parent = nullptr);
};
