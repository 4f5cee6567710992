#pragma once

#include <common/icassette.h>
#include <common/statisticonusertype.h>

#include <QFrame>
#include <QHash>
#include <QPointer>

class BanknoteCountListView;
class QLabel;
class StatisticOnUserTypeView;

namespace Ui {
class CassetteEditView;
class CassetteGroupView;
}

// A cassette bound to a view. A device may make its cassette models anew: the
// binding forgets a destroyed one instead of keeping a dangling pointer.
class CassetteBinding
{
public:
    ICassette* get() const { return m_object ? m_cassette : nullptr; }
    // Cuts the old cassette's connections to the receiver and keeps the new one.
    void bind(ICassette* cassette, QObject* receiver);

private:
    ICassette* m_cassette = nullptr;
    QPointer<QObject> m_object;
};

// One tile: a cassette's title and the money in it, the sum beside the title
// where the tile's width has room for both, under it otherwise; a press
// reports it.
class CassetteView : public QFrame
{
    Q_OBJECT
public:
    explicit CassetteView(QWidget* parent = nullptr);

    void setCassette(ICassette* cassette);
    ICassette* cassette() const { return m_cassette.get(); }
    void setCurrencyId(int id) { m_currencyId = id; }
    int currencyId() const { return m_currencyId; }
    bool isSelected() const;
    void setSelected(bool selected);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void updateSumm();

private:
    QLabel* m_name;
    QLabel* m_summ;
    int m_currencyId;
    CassetteBinding m_cassette;
};

// The detail view of the current cassette: its sum, notes, movements and actions.
class CassetteEditView : public QFrame
{
    Q_OBJECT
public:
    explicit CassetteEditView(QWidget* parent = nullptr);
    ~CassetteEditView() override;

    void setCassette(ICassette* cassette);
    ICassette* cassette() const { return m_cassette.get(); }
    void setCurrencyId(int id) { m_currencyId = id; }
    int currencyId() const { return m_currencyId; }
    void setStatistic(StatisticOnUserType statistic);

    void setUnloadVisible(bool visible);
    void setLoadVisible(bool visible);
    void setEnableFillVisible(bool visible);
    void setDisableFillVisible(bool visible);
    void setChangeNominalVisible(bool visible);
    void setUnloadEnabled(bool enabled);
    void setLoadEnabled(bool enabled);
    void setEnableFillEnabled(bool enabled);
    void setDisableFillEnabled(bool enabled);
    void setChangeNominalEnabled(bool enabled);

signals:
    void unloadClicked();
    void loadClicked();
    void enableFillClicked();
    void disableFillClicked();
    void changeNominalClicked();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void updateSumm();

private:
    void setButtonVisible(QWidget* button, bool visible);

    Ui::CassetteEditView* ui;
    BanknoteCountListView* m_banknotes;
    StatisticOnUserTypeView* m_statistic;
    int m_currencyId;
    CassetteBinding m_cassette;
};

// One group of cassettes: a header with title and sum (beside or under it, as
// in a tile), one tile per cassette.
class CassetteGroupView : public QFrame
{
    Q_OBJECT
public:
    explicit CassetteGroupView(QWidget* parent = nullptr);
    ~CassetteGroupView() override;

    void setCassetteGroup(CassetteGroup group);
    bool containsCassette(ICassette* cassette) const;
    bool isCassetteSelected(ICassette* cassette) const;
    void setCassetteSelected(ICassette* cassette, bool selected);
    void setCurrencyId(int id) { m_currencyId = id; }
    int currencyId() const { return m_currencyId; }

signals:
    void cassetteClicked(ICassette* cassette);

private slots:
    void updateSumm();
    void onCassetteViewClicked();

private:
    Ui::CassetteGroupView* ui;
    int m_currencyId;
    QHash<int, CassetteView*> m_tiles;
};

// The left-hand column: one group view per cassette group.
class CassetteGroupListView : public QWidget
{
    Q_OBJECT
public:
    explicit CassetteGroupListView(QWidget* parent = nullptr);

    void setCassetteGroups(QList<CassetteGroup> groups);
    void setCassetteSelected(ICassette* cassette, bool selected);
    bool isCassetteSelected(ICassette* cassette) const;
    void setCurrencyId(int id) { m_currencyId = id; }
    int currencyId() const { return m_currencyId; }

signals:
    void cassetteClicked(ICassette* cassette);

private:
    QList<CassetteGroupView*> m_groups;
    int m_currencyId;
};
