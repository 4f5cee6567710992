#include "c6openapi.h"
#include "c6mask.h"
#include "cashoutconstants.h"

#include <utils/jsonparser.h>

#include <QUrl>

using namespace CashoutConstants;

namespace {
const char* const CommandNames[] = {"OTP", "open session", "session close", "get balance",
                                    "hold", "hold info", "hold cancel"};

// The service's bodies, and the gate's own, may quote with single quotes:
// turned into strict JSON before reading.
QString strictJson(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quote.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
                out += QLatin1Char('"');
            } else {
                out += c;
            }
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            if (next == QLatin1Char('\''))
                out += next;
            else
                out += c, out += next;
        } else if (c == quote) {
            quote = QChar();
            out += QLatin1Char('"');
        } else if (c == QLatin1Char('"')) {
            out += QStringLiteral("\\\"");
        } else {
            out += c;
        }
    }
    return out;
}

PaymentAttributeList readObject(const QByteArray& body)
{
    PaymentAttributeList list;
    const QString text = QString::fromUtf8(body);
    if (!JsonParser::simpleParse(text, list, true))
        JsonParser::simpleParse(strictJson(text), list, true);
    return list;
}

QString valueOf(const PaymentAttributeList& list, const QString& name)
{
    for (const PaymentAttribute& a : list)
        if (a.name() == name)
            return a.value();
    return QString();
}

C6HoldInfo holdInfo(const QByteArray& body)
{
    const PaymentAttributeList list = readObject(body);
    C6HoldInfo info;
    info.externalId = valueOf(list, QStringLiteral("externalid"));
    info.createDate = QDateTime::fromString(valueOf(list, QStringLiteral("createdate")), TimestampFormat);
    info.createDate.setTimeSpec(Qt::UTC);
    info.expireDate = QDateTime::fromString(valueOf(list, QStringLiteral("expiredate")), TimestampFormat);
    info.expireDate.setTimeSpec(Qt::UTC);
    info.stateId = valueOf(list, QStringLiteral("balanceholdstateid"));
    return info;
}
}

C6OpenApi::C6OpenApi(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<C6CommandType>("C6CommandType");
    qRegisterMetaType<QList<C6Balance>>("QList<C6Balance>");
    qRegisterMetaType<C6HoldInfo>("C6HoldInfo");
    connect(&m_gate, &C6gate::commandFinish, this, &C6OpenApi::onCommandFinish);
}

bool C6OpenApi::reset()
{
    m_login.clear();
    m_userId.clear();
    m_balances.clear();
    m_gate.setSessionToken(QString());
    return true;
}

QString C6OpenApi::escaped(const QString& value)
{
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString C6OpenApi::errorText(const QByteArray& body)
{
    if (body.isEmpty())
        return QString();
    const PaymentAttributeList list = readObject(body);
    const QString error = valueOf(list, QStringLiteral("error"));
    if (error.isEmpty())
        return QString();
    return error + QStringLiteral(" (") + valueOf(list, QStringLiteral("errordescription")) + QLatin1Char(')');
}

QString C6OpenApi::expireText(const QDateTime& utcNow, qint64 timeOffset, int days)
{
    QDateTime t = utcNow.toUTC();
    if (timeOffset != 0)
        t = t.addSecs(timeOffset).toUTC();
    t.setTime(QTime(t.time().hour(), 0, 0, 0));
    return t.addDays(days).toUTC().toString(QLatin1String(TimestampFormat));
}

void C6OpenApi::getOTP(QString login)
{
    m_userId.clear();
    m_balances.clear();
    m_login = login;
    emit toLog(QStringLiteral("Send [OTP] request for login=") + C6Mask::tail(login));
    const QString body = QStringLiteral("{'Login':'") + escaped(login) + QStringLiteral("', 'ExpireInMinutes':15}");
    m_gate.sendPost(ctOTP, QLatin1String(PathOtp), body.toUtf8(), true);
}

void C6OpenApi::sessionOpen(QString login, QString password)
{
    m_userId.clear();
    m_balances.clear();
    m_login = login;
    emit toLog(QStringLiteral("Send [open session] request for login=") + C6Mask::tail(login));
    const QString body = QStringLiteral("{'Login':'") + escaped(login) + QStringLiteral("', 'Password':'")
                         + escaped(password) + QStringLiteral("', 'Scope':'All'}");
    m_gate.sendPost(ctSessionOpen, QLatin1String(PathSessions), body.toUtf8(), true);
}

void C6OpenApi::sessionClose()
{
    emit toLog(QStringLiteral("Send [close session] request for current session=") + C6Mask::secret());
    m_gate.sendDelete(ctSessionClose, QLatin1String(PathSessionCurrent), false);
}

void C6OpenApi::getBalance(int currencyId)
{
    emit toLog(QStringLiteral("Send [get balance] request for current session=") + C6Mask::secret());
    QString path = QLatin1String(PathBalance);
    if (currencyId != 0)
        path += QLatin1Char('/') + QString::number(currencyId);
    m_gate.sendGet(ctBalance, path, false);
}

void C6OpenApi::hold(int currencyId, double amount, int days, QString holdId)
{
    const QString expire = expireText(m_gate.currentUtc(), m_gate.timeOffset(), days);
    emit toLog(QStringLiteral("Send [hold] request for current session=%1 (currency=%2, amount=%3, expireDate=%4, "
                              "holdId=%5)")
                   .arg(C6Mask::secret())
                   .arg(currencyId)
                   .arg(QString::number(amount, 'g', 6), expire, holdId));
    const QString body = QStringLiteral("{'CurrencyId': ") + QString::number(currencyId)
                         + QStringLiteral(", 'Amount': ") + QString::number(amount, 'f', 4)
                         + QStringLiteral(", 'Description': '") + escaped(tr("Amount on hold (pending)"))
                         + QStringLiteral("', 'ExpireDate': '") + expire
                         + QStringLiteral("', 'ClientExternalId': '") + escaped(holdId) + QStringLiteral("'}");
    m_gate.sendPost(ctHold, QLatin1String(PathHold), body.toUtf8(), false);
}

void C6OpenApi::getHoldInfo(QString holdId)
{
    emit toLog(QStringLiteral("Send [hold info] request for hold=") + holdId);
    m_gate.sendGet(ctHoldInfo,
                   QLatin1String(PathHold) + QStringLiteral("?externalId=")
                       + QString::fromLatin1(QUrl::toPercentEncoding(holdId)),
                   false);
}

void C6OpenApi::holdCancel(QString holdId)
{
    emit toLog(QStringLiteral("Send [hold cancel] request for hold=") + holdId);
    m_gate.sendPost(ctHoldCancel,
                    QLatin1String(PathHoldCancel) + QStringLiteral("?externalId=")
                        + QString::fromLatin1(QUrl::toPercentEncoding(holdId)),
                    QByteArray(), false);
}

void C6OpenApi::onCommandFinish(C6CommandType command, int status, QByteArray body)
{
    if (int(command) < 0 || int(command) > 6)
        return;
    QByteArray shown = body;
    if (command == ctSessionOpen)
        shown = C6Mask::fields(body, {QStringLiteral("token")});
    emit toLog(QStringLiteral("Recieved [%1] code=%2 data=\"%3\"")
                   .arg(QLatin1String(CommandNames[command]))
                   .arg(status)
                   .arg(QString::fromUtf8(shown)));
    const bool ok = status > 0 && status < 400;

    switch (command) {
    case ctOTP:
        emit otpComplite(ok, errorText(body));
        break;
    case ctSessionOpen: {
        const PaymentAttributeList list = readObject(body);
        // Even a failed open ends the session before it.
        m_gate.setSessionToken(valueOf(list, QStringLiteral("token")));
        m_userId = valueOf(list, QStringLiteral("userid"));
        emit sessionOpened(m_gate.sessionToken(), m_userId, ok, errorText(body));
        break;
    }
    case ctSessionClose:
        m_gate.setSessionToken(QString());
        emit sessionClosed(ok, errorText(body));
        break;
    case ctBalance: {
        QString error;
        if (ok) {
            m_balances.clear();
            QList<PaymentAttributeList> lists;
            const QString text = QString::fromUtf8(body);
            if (!JsonParser::parseList(text, lists, true))
                JsonParser::parseList(strictJson(text), lists, true);
            for (const PaymentAttributeList& item : lists) {
                C6Balance b;
                b.currencyId = valueOf(item, QStringLiteral("currencyid")).toInt();
                b.amount = valueOf(item, QStringLiteral("amount")).toDouble();
                b.holdAmount = valueOf(item, QStringLiteral("holdamount")).toDouble();
                b.availableAmount = valueOf(item, QStringLiteral("availableamount")).toDouble();
                m_balances << b;
            }
        } else {
            error = errorText(body);
        }
        emit balanceReceived(m_balances, ok, error);
        break;
    }
    case ctHold:
        if (ok)
            m_balances.clear();
        emit holdCreated(ok, errorText(body));
        break;
    case ctHoldInfo:
        emit holdInfoReceived(holdInfo(body), ok, errorText(body));
        break;
    case ctHoldCancel:
        if (ok)
            m_balances.clear();
        emit holdCanceled(holdInfo(body), ok, errorText(body));
        break;
    }
}
