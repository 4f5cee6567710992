/*
 * Turns kiosk records into what the service screens show. A payment becomes one HTML table, built
 * row by row through a single escaping helper; device states go straight into the labels the
 * caller passes in; a lock time becomes a sentence. Nothing is kept between calls, so every result
 * depends on the arguments and the installed translation alone.
 */
#include "servicerecords.h"

#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>

#include <QCoreApplication>
#include <QLabel>

namespace {

// Everything in a detail row is data: escaped before it joins the markup.
QString detailRow(const QString& label, const QString& value)
{
    // One substitution for both: a label holding "%2" stays as it is.
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

QString money(double v)
{
    // Six significant digits without trailing zeros: 150.00 gives "150" and 99.50 gives "99.5".
    return QString::number(v, 'g', 6);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("PaySearchForm", text);
}

}

namespace ServiceRecords {

QString paymentDetails(const PaymentTransactionAdditional& payment, double notesSum)
{
    QString text = QStringLiteral("<table border='0'>");
    text += detailRow(tr("Provider"),
                      payment.providerName() + QStringLiteral(" (") + payment.providerId() + QLatin1Char(')'));
    for (const Field& f : payment.fields()) {
        const QString label = f.caption.isEmpty() ? f.name : f.caption;
        // A list field stores the key of the choice, so the row shows the value belonging to that
        // key. With the values 1 = "Home" and 2 = "Office", a stored "2" prints "Office"; a key
        // that matches no value adds no row.
        if (f.isList()) {
            for (const VarValue& v : f.values) {
                if (v.key == f.userValue)
                    text += detailRow(label, v.value);
            }
        } else {
            text += detailRow(label, f.userValue);
        }
    }
    text += detailRow(tr("Transaction ID"), QString::number(payment.id()));
    text += detailRow(tr("Date/time"),
                      payment.postDate().toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    const double sum = payment.amount() + payment.commission();
    // Only the "Amount" row falls back to the inserted notes; "Fee" and "To pay" below still show
    // the payment's own figures.
    text += detailRow(tr("Amount"), money(sum == 0 ? notesSum : sum));
    text += detailRow(tr("Fee"), money(payment.commission()));
    text += detailRow(tr("To pay"), money(payment.amount()));
    text += detailRow(tr("State"), PaymentState::getStateName(payment.state()));
    const ResponsePaymentStatus status(payment.responseStatus());
    text += detailRow(status.getCodeString(), status.getDescrString());
    return text + QStringLiteral("</table>");
}

void showHwStates(const HWStateList& states, const QList<QLabel*>& cleared, const QList<HwRow>& rows,
                  const QPixmap& ready, const QPixmap& failed)
{
    for (QLabel* l : cleared)
        l->setText(QString());
    for (const HWState& s : states) {
        for (const HwRow& r : rows) {
            if (s.hwid != QLatin1String(r.id))
                continue;
            r.state->setText(s.error);
            r.description->setText(s.description);
            r.icon->setPixmap(s.ready ? ready : failed);
            // Ids are taken to be unique among the rows: only the first row of an id is filled.
            break;
        }
    }
}

QString loginLockedText(const QDateTime& until)
{
    return QCoreApplication::translate("AdminPassForm", "Wrong passwords: logins locked until %1")
        .arg(until.toLocalTime().toString(QStringLiteral("hh:mm:ss")));
}

}
