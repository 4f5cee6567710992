#pragma once

#include "gibddbill.h"

#include <QMap>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

// One row of the bill list: a check box and the bill's texts. A press
// released anywhere on the row toggles its check box.
class AbstractGibddBillItem : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractGibddBillItem(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    void selectChanged(bool selected);

public slots:
    virtual void setBillTexts(const QString& number, const QString& date, const QString& amount,
                              const QString& discount) = 0;
    virtual QAbstractButton* checkBox() = 0;
    virtual void onToggled(bool checked) { emit selectChanged(checked); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The screen on which the customer picks the fine to pay: one row per bill,
// exactly one checked, the checked bill's details, Back and Next.
class AbstractGibddBillList : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractGibddBillList(QWidget* parent = nullptr);

    void setCurrencyId(int id) { m_currencyId = id; }
    void setBills(const GibddBillList& bills);
    GibddBill selectedBill() const;
    void selectedBillAttributes(PaymentAttributeList& attributes) const;
    QList<AbstractGibddBillItem*> items() const { return m_rows; }

signals:
    void nextClicked();
    void backClicked();
    void resetFormTimeout(qint32 msecs);

public slots:
    void onSelectChanged();

protected slots:
    virtual AbstractGibddBillItem* createItem() = 0;
    virtual void setNextEnabled(bool enabled) = 0;
    virtual void setDetailInfoVisible(bool visible) = 0;
    virtual void setDebtNotFoundVisible(bool visible) = 0;
    virtual void setDetailCaptions(const QString& billFor, const QString& supplierBankName,
                                   const QString& supplierName, const QString& treasureBranch,
                                   const QString& expireDate) = 0;
    virtual void setDebtNotFoundText(const QString& text) = 0;
    virtual void setButtonsText(const QString& next, const QString& back) = 0;
    virtual void setDetailValues(const QString& billFor, const QString& supplierBankName,
                                 const QString& supplierName, const QString& treasureBranch,
                                 const QString& expireDate) = 0;

protected:
    QVBoxLayout* rowsLayout() const { return m_rowsLayout; }
    // Where a new row goes and how an old one leaves; by default the rows
    // layout. A variant may place rows itself.
    virtual void placeRow(AbstractGibddBillItem* row, int index);
    virtual void removeRow(AbstractGibddBillItem* row);
    // Scrolling keeps the customer's screen alive.
    void onScrolled() { emit resetFormTimeout(120000); }

private:
    void showDetails(const GibddBill& bill);
    QString amountText(int amount) const;

    QButtonGroup* m_group;
    QVBoxLayout* m_rowsLayout;
    QList<AbstractGibddBillItem*> m_rows;   // in list order
    QMap<AbstractGibddBillItem*, GibddBill> m_bills;
    int m_currencyId;
};
