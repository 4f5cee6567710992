#pragma once

#include "qdefaultlayout.h"

#include <common/paymenttransaction.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractpaysearchform.h>

#include <QDate>

class FoundPaymentsModel;
class Keyboard;
class QModelIndex;

namespace Ui {
class PaySearchForm17;
class PaySearchForm15;
}

// The kiosk's own records: payments found by text, state and days with the
// details of one, its receipt again and, while it is pending, failing it or
// retrying it at once; the recent events and the bill rejections.
class PaySearchForm : public AbstractPaySearchForm
{
    Q_OBJECT
public:
    explicit PaySearchForm(QWidget* parent = nullptr);
    ~PaySearchForm() override;

    Keyboard* keyboard() const { return m_keyboard; }
    // The details of a payment as the label shows them.
    static QString detailsText(const PaymentTransactionAdditional& payment, double notesSum);

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void updateTranslation() override;

protected slots:
    void onKeyClicked(QString key);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);

private slots:
    void on_pbSearch_clicked();
    void on_pbPrint_clicked();
    void onPaymentSelected(int row);
    void onFocusChanged(QWidget* old, QWidget* now);
    void actionClicked();
    void leave();
    void onCurrentPaymentChanged(const QModelIndex& current);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPayments(const QList<FoundPayment>& found);
    void fillEvents(const QList<EventRecord>& events);
    void fillRejections(const QList<RejectionErrorEntry>& entries);

    QDEFAULT_FORM(PaySearchForm)* ui;
    Keyboard* m_keyboard;
    FoundPaymentsModel* m_payments;   // the rows of twSearched
    PaymentTransactionAdditional m_selected;
    bool m_shown = false;
    QDate m_rangeDay;   // the day the dates were last set for
};
