#pragma once

#include <common/paymenttransaction.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractpaysearchform.h>

#include <QDate>
#include <QList>

class FoundPaymentsModel;
class Keyboard;
class QTableView;

namespace Ui {
class PaySearchForm;
}

// The kiosk's own records in the showcase look: payments found by text,
// state and days with the details of one, its receipt again and, while it is
// pending, failing it or retrying it at once; the recent events and the bill
// rejections. Each tab is read the first time it is opened and on Refresh.
class PaySearchForm : public AbstractPaySearchForm
{
    Q_OBJECT
public:
    explicit PaySearchForm(QWidget* parent = nullptr);
    ~PaySearchForm() override;

    void setAdminHelper(AbstractAdminHelper* helper) override;
    Keyboard* keyboard() const { return m_keyboard; }
    qlonglong selectedId() const { return m_selected.id(); }
    // The details of a payment as the label shows them; notesSum stands for
    // the amount when amount and fee are both 0.
    static QString detailsText(const PaymentTransactionAdditional& payment, double notesSum);

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void updateTranslation() override;

private slots:
    void updateCurrentTable();
    void onPrintClicked();
    void onPaymentSelected(int row);
    void onFocusChanged(QWidget* old, QWidget* now);
    void onKeyClicked(QString text);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);
    void onTabWidgetCurrentChanged(int index);
    void actionClicked();
    void leave();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPayments(const QList<FoundPayment>& found);
    void fillEvents(const QList<EventRecord>& events);
    void fillRejections(const QList<RejectionErrorEntry>& entries);
    QList<QTableView*> tables() const;

    Ui::PaySearchForm* ui;
    Keyboard* m_keyboard;
    FoundPaymentsModel* m_payments;   // the rows of twSearched
    QList<int> m_visited;
    PaymentTransactionAdditional m_selected;
    bool m_shown = false;
    QDate m_rangeDay;   // the day the dates were last set for
};
