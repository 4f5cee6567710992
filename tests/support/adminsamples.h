#pragma once

// Records the service helper hands to the payment search screens, built the
// way the store builds them, and the table reads the screens' tests compare.
#include <common/field.h>
#include <common/foundpayment.h>
#include <common/paymenttransaction.h>
#include <common/responsepaymentstatus.h>

#include <QLabel>
#include <QTableView>

namespace AdminSamples {

// The texts of a table row; a cell widget counts as its label's text, an empty cell as "-".
// Item tables and the payments' view alike.
inline QStringList cells(QTableView* t, int row)
{
    QStringList out;
    const QAbstractItemModel* m = t->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex i = m->index(row, c);
        if (QWidget* w = t->indexWidget(i))
            out << qobject_cast<QLabel*>(w)->text();
        else
            out << (i.data().isValid() ? i.data().toString() : QStringLiteral("-"));
    }
    return out;
}

inline QStringList headers(QTableView* t)
{
    QStringList out;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        out << t->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

inline int rows(QTableView* t)
{
    return t->model()->rowCount();
}

// Makes a cell current as a touch on it does.
inline void choose(QTableView* t, int row, int column)
{
    t->setCurrentIndex(t->model()->index(row, column));
}

inline Field field(const QString& name, const QString& caption, const QString& value,
                   const QString& type = QStringLiteral("text"))
{
    Field f;
    f.name = name;
    f.caption = caption;
    f.userValue = value;
    f.type = type;
    return f;
}

// A stored status text with the code and description.
inline QString status(const QString& code, const QString& text)
{
    ResponsePaymentStatus s;
    s.setResponseResultCode(code);
    s.setResponseResultDescr(text);
    return s.saveObject();
}

// A gateway code that the status takes for the dealer's balance limit.
inline QString dealerLimitCode()
{
    ResponsePaymentStatus s;
    s.setResponseResultCode(QStringLiteral("DealerBalanceLimit"));
    return s.isDealerBalanceLimitCode() ? s.responseResultCode() : QString();
}

// A payment of provider "prv7" ("City <Power>") posted 01.12.2026 09:30:05 UTC, session 40 + id.
inline PaymentTransactionAdditional payment(qint64 id, int state, double amount, double fee,
                                            const QString& statusText)
{
    PaymentTransactionAdditional p(PaymentTransaction(id, 40 + id, PaymentTransaction::In, amount, fee, false));
    p.setProviderId(QStringLiteral("prv7"));
    p.setProviderName(QStringLiteral("City <Power>"));
    p.setState(state);
    p.setPostDate(QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5), Qt::UTC));
    p.setResponseStatus(statusText);
    return p;
}

// A search result of provider "prv7", amount 100, with an account and a name.
inline FoundPayment found(const QString& id, const QString& state)
{
    FoundPayment f;
    f.id = id;
    f.provider = QStringLiteral("prv7");
    f.amount = QStringLiteral("100");
    f.date = QStringLiteral("01.12.2026 12:30:05");
    f.state = state;
    f.data = QStringLiteral("<data>\n <field name=\"account\">555</field>\n <field name=\"name\">Ann</field>\n</data>\n");
    return f;
}

}
