#pragma once

#include "abstractgibddbilllist.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

// How one skin draws the bill list and its rows.
struct BillListLook
{
    QSize size;
    QSize detailSize;
    int scrollHeight;
    QSize buttonSize;
    int rowHeight;
    QString rowFont;          // style sheet of the row's labels
    QString checkedLabel;     // label style of the checked row
    QString uncheckedLabel;
    QString checkedRow;       // row background, empty: none
    QString uncheckedRow;
    QString detailStyle;      // the detail area
    QString buttonStyle;
    bool arrows;              // "< Back", "Next >"
};

// A row drawn after a look.
class SkinBillItem : public AbstractGibddBillItem
{
public:
    explicit SkinBillItem(const BillListLook& look, QWidget* parent = nullptr);

    void setBillTexts(const QString& number, const QString& date, const QString& amount,
                      const QString& discount) override;
    QAbstractButton* checkBox() override;
    void onToggled(bool checked) override;
    // A row has the look's height whatever its texts: the list lays out
    // hundreds of rows without measuring them.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void setVisible(bool visible) override;

private:
    void build();

    BillListLook m_look;
    QWidget* m_background;
    QCheckBox* m_checkBox;
    QLabel* m_number;
    QLabel* m_date;
    QLabel* m_discount;
    QLabel* m_amount;
    QString m_texts[4];   // number, date, amount, discount
    bool m_selected;
};

// A bill list drawn after a look; the named parts are those of the skins' forms.
class SkinBillList : public AbstractGibddBillList
{
    Q_OBJECT

public:
    explicit SkinBillList(const BillListLook& look, QWidget* parent = nullptr);
    ~SkinBillList() override;

protected:
    AbstractGibddBillItem* createItem() override;
    void placeRow(AbstractGibddBillItem* row, int index) override;
    void removeRow(AbstractGibddBillItem* row) override;
    void setNextEnabled(bool enabled) override;
    void setDetailInfoVisible(bool visible) override;
    void setDebtNotFoundVisible(bool visible) override;
    void setDetailCaptions(const QString& billFor, const QString& supplierBankName, const QString& supplierName,
                           const QString& treasureBranch, const QString& expireDate) override;
    void setDebtNotFoundText(const QString& text) override;
    void setButtonsText(const QString& next, const QString& back) override;
    void setDetailValues(const QString& billFor, const QString& supplierBankName, const QString& supplierName,
                         const QString& treasureBranch, const QString& expireDate) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSliderValueChanged(int value);

private:
    // Only the rows in and next to the visible part are shown; the others
    // keep their place hidden, so a long list costs what a few rows cost.
    void showVisibleRows();
    bool inView(int index) const;
    void setRowShown(AbstractGibddBillItem* row, int index, bool shown);
    void fitRowsArea();

private:
    BillListLook m_look;
    QLabel* m_debtNotFound;
    QWidget* m_detailInfo;
    QLabel* m_captions[5];
    QLabel* m_values[5];
    QScrollArea* m_scrollArea;
    QWidget* m_rowsArea;
    // Rows not yet in view wait here: a window never shown, so they are not
    // polished against the list's sheets until they come into view.
    QWidget* m_stash;
    int m_rowCount;
    bool m_resizePending;
    QPushButton* m_back;
    QPushButton* m_next;
};

class DefaultBillList : public SkinBillList
{
    Q_OBJECT
public:
    explicit DefaultBillList(QWidget* parent = nullptr);
};

class Default15BillList : public SkinBillList
{
    Q_OBJECT
public:
    explicit Default15BillList(QWidget* parent = nullptr);
};

class MarketBillList : public SkinBillList
{
    Q_OBJECT
public:
    explicit MarketBillList(QWidget* parent = nullptr);
};
