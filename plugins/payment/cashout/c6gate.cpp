#include "c6gate.h"
#include "c6mask.h"
#include "cashoutconstants.h"

#include <common/settings.h>
#include <curlmulti/curlmulti.h>
#include <curlmulti/curltransfer.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QList>
#include <QLoggingCategory>
#include <QPair>

using namespace CashoutConstants;

typedef QList<QPair<QByteArray, QByteArray>> HeaderList;

struct C6gate::Pending
{
    C6CommandType command;
    QString url;
    HeaderList headers;   // of the reply
};

namespace {
QString headerBlock(const HeaderList& headers)
{
    QString block;
    for (const auto& h : headers)
        block += QStringLiteral("    ") + QString::fromUtf8(h.first) + QStringLiteral(": ")
                 + QString::fromUtf8(h.second) + QLatin1Char('\n');
    return block;
}
}

C6gate::C6gate(QObject* parent)
    : QObject(parent)
    , m_multi(new CurlMulti(this))
    , m_timeoutMs(RequestTimeoutMs)
{
    connect(m_multi, &CurlMulti::finished, this, &C6gate::replyFinished);
    selectCredentials(QLatin1String(FullCredentials));
}

C6gate::~C6gate()
{
    // Transfers still running leave the multi handle without a report.
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        delete it.key();
        delete it.value();
    }
}

void C6gate::selectCredentials(const QString& word)
{
    using namespace Setting;
    Settings* settings = Settings::instance();
    const bool shortSet = word.compare(QLatin1String(ShortCredentials), Qt::CaseInsensitive) == 0;
    m_secret = settings->getValue<auth>(shortSet ? auth::walletShortSecret : auth::walletSecret).toString();
    m_appToken = settings->getValue<auth>(shortSet ? auth::walletShortToken : auth::walletToken).toString();
    m_baseUrl = settings->getValue<uri>(uri::walletServer).toString();
    m_caFile = settings->getValue<uri>(uri::caCertificates).toString();
    m_sessionToken.clear();
}

QDateTime C6gate::currentUtc() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

QString C6gate::timestampText(const QDateTime& utc)
{
    return utc.toUTC().addSecs(TimestampLeadSeconds).toString(QLatin1String(TimestampFormat));
}

QByteArray C6gate::signature(const QString& url, const QString& token, const QString& timestamp,
                             const QByteArray& body, const QString& secret)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(url.toUtf8());
    md5.addData(token.toUtf8());
    md5.addData(timestamp.toUtf8());
    md5.addData(body);
    md5.addData(secret.toUtf8());
    return md5.result().toBase64();
}

void C6gate::sendGet(C6CommandType command, QString path, bool useAppToken)
{
    send(command, "GET", path, QByteArray(), useAppToken);
}

void C6gate::sendPost(C6CommandType command, QString path, QByteArray body, bool useAppToken)
{
    send(command, "POST", path, body, useAppToken);
}

void C6gate::sendDelete(C6CommandType command, QString path, bool useAppToken)
{
    send(command, "DELETE", path, QByteArray(), useAppToken);
}

bool C6gate::canSend(C6CommandType command, bool useAppToken)
{
    if (useAppToken || !m_sessionToken.isEmpty())
        return true;
    emit commandFinish(command, NoSessionStatus, QByteArray(NoSessionBody));
    return false;
}

void C6gate::send(C6CommandType command, const QByteArray& method, const QString& path, const QByteArray& body,
                  bool useAppToken)
{
    if (!canSend(command, useAppToken))
        return;

    const QString url = m_baseUrl + path;
    const QString timestamp = timestampText(currentUtc());
    const QString token = useAppToken ? m_appToken : m_sessionToken;
    const HeaderList headers = {
        {"Content-Type", ContentType},
        {"Accept", ContentType},
        {"Accept-Language", tr("en-EN").toUtf8()},
        {"Authorization", "Bearer " + token.toUtf8()},
        {"X-Wallet-Timestamp", timestamp.toUtf8()},
        {"X-Wallet-Signature", signature(url, token, timestamp, body, m_secret)},
    };

    auto* transfer = new CurlTransfer;
    auto* pending = new Pending{command, url, HeaderList()};
    transfer->setUrl(url);
    QList<QByteArray> lines;
    for (const auto& h : headers)
        lines << h.first + ": " + h.second;
    lines << "Expect:";   // the body goes with the headers, never after a 100
    transfer->setHeaders(lines);
    if (method == "POST")
        transfer->setPost(body);
    else if (method == "DELETE")
        curl_easy_setopt(transfer->handle(), CURLOPT_CUSTOMREQUEST, "DELETE");
    transfer->setCaFile(m_caFile);
    curl_easy_setopt(transfer->handle(), CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    curl_easy_setopt(transfer->handle(), CURLOPT_HEADERFUNCTION, &C6gate::headerLine);
    curl_easy_setopt(transfer->handle(), CURLOPT_HEADERDATA, pending);
    logRequest(url, headers, body);

    m_pending.insert(transfer, pending);
    if (!m_multi->start(transfer)) {
        // Refused before it went out: reported like any failure below HTTP.
        m_pending.remove(transfer);
        delete transfer;
        delete pending;
        emit commandFinish(command, 0, QByteArray());
    }
}

size_t C6gate::headerLine(char* data, size_t size, size_t count, void* pending)
{
    auto* p = static_cast<Pending*>(pending);
    const QByteArray line = QByteArray(data, int(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        p->headers.clear();   // a new block: after a 100 or a redirect
    } else {
        const int colon = line.indexOf(':');
        if (colon > 0)
            p->headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    return size * count;
}

void C6gate::replyFinished(CurlTransfer* transfer)
{
    Pending* pending = m_pending.take(transfer);
    if (!pending)
        return;   // not ours: taken out already
    const QByteArray body = transfer->body();
    const int status = transfer->code() == CURLE_OK ? int(transfer->httpStatus()) : 0;
    if (transfer->code() != CURLE_OK)
        qDebug().noquote() << "Error:" << int(transfer->code());
    logReply(*pending, status, int(transfer->code()), body);

    QByteArray stamp;
    for (const auto& h : pending->headers) {
        if (h.first.compare("X-Wallet-Timestamp", Qt::CaseInsensitive) == 0) {
            stamp = h.second;
            break;
        }
    }
    if (!stamp.isEmpty()) {
        QDateTime service = QDateTime::fromString(QString::fromUtf8(stamp), QLatin1String(TimestampFormat));
        // A stamp that does not parse leaves the offset as it was.
        if (service.isValid()) {
            service.setTimeSpec(Qt::UTC);
            m_timeOffset = service.secsTo(currentUtc());
            qDebug().noquote() << "TIMEOFFSET =" << m_timeOffset;
        }
    }

    const C6CommandType command = pending->command;
    delete pending;
    delete transfer;
    emit commandFinish(command, status, body);
}

void C6gate::logRequest(const QString& url, const HeaderList& headers, const QByteArray& body) const
{
    if (!QLoggingCategory::defaultCategory()->isDebugEnabled())
        return;
    HeaderList shown = headers;
    for (auto& h : shown)
        if (h.first == "Authorization")
            h.second = "Bearer " + C6Mask::secret().toUtf8();
    const QByteArray safeBody = C6Mask::fields(C6Mask::fields(body, {QStringLiteral("Password")}),
                                               {QStringLiteral("Login")}, true);
    qDebug().noquote() << "==================== REQUEST ==============";
    qDebug().noquote() << "url:" << url;
    qDebug().noquote() << "headers:\r\n" << QLatin1Char('"') + headerBlock(shown) + QLatin1Char('"');
    qDebug().noquote() << "body:\r\n" << QLatin1Char('"') + QString::fromUtf8(safeBody) + QLatin1Char('"');
}

void C6gate::logReply(const Pending& pending, int status, int error, const QByteArray& body) const
{
    if (!QLoggingCategory::defaultCategory()->isDebugEnabled())
        return;
    const QByteArray safeBody = C6Mask::fields(body, {QStringLiteral("token")});
    qDebug().noquote() << "==================== REPLY ================";
    qDebug().noquote() << "url:" << pending.url;
    qDebug().noquote() << "http code:" << status;
    qDebug().noquote() << "reply error:" << error;
    qDebug().noquote() << "headers:\r\n" << QLatin1Char('"') + headerBlock(pending.headers) + QLatin1Char('"');
    qDebug().noquote() << "body:\r\n" << QLatin1Char('"') + QString::fromUtf8(safeBody) + QLatin1Char('"');
}
