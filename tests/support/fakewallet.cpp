#include "support/fakewallet.h"
#include "support/signalwaiter.h"

#include <common/settings.h>

#include <QCryptographicHash>
#include <QUuid>

namespace {
const QByteArray ContentType = "application/vnd.wallet.openapi.v1+json";
const QList<QByteArray> SignedHeaders = {"Content-Type", "Accept", "Accept-Language", "Authorization",
                                         "X-Wallet-Timestamp", "X-Wallet-Signature"};

QString guid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray sign(const QByteArray& url, const QByteArray& token, const QByteArray& stamp, const QByteArray& body,
                const QString& secret)
{
    return QCryptographicHash::hash(url + token + stamp + body + secret.toUtf8(), QCryptographicHash::Md5)
        .toBase64();
}
}

FakeWallet::FakeWallet()
{
    shortSecret = QString::fromLatin1(
        QCryptographicHash::hash(guid().toUtf8(), QCryptographicHash::Sha256).toHex().left(54));
    shortToken = guid();
    fullSecret = guid();
    fullToken = guid();
    m_server.setHandler([this](const LocalHttpServer::Request& r) { return answer(r); });
}

bool FakeWallet::start()
{
    if (!m_server.listenTls())
        return false;
    using namespace Setting;
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<uri>(uri::walletServer), baseUrl());
    s->setStorageValue(Settings::keyPath<uri>(uri::caCertificates), m_server.certificatePath());
    s->setStorageValue(Settings::keyPath<auth>(auth::walletShortSecret), shortSecret);
    s->setStorageValue(Settings::keyPath<auth>(auth::walletShortToken), shortToken);
    s->setStorageValue(Settings::keyPath<auth>(auth::walletSecret), fullSecret);
    s->setStorageValue(Settings::keyPath<auth>(auth::walletToken), fullToken);
    s->save();
    return true;
}

QString FakeWallet::baseUrl() const
{
    return m_server.url(QStringLiteral("/")).toString();
}

void FakeWallet::script(const QString& methodAndPath, const QList<LocalHttpServer::Reply>& replies)
{
    QMutexLocker lock(&m_mutex);
    m_scripts[methodAndPath] = replies;
}

QList<FakeWallet::Seen> FakeWallet::seen() const
{
    QMutexLocker lock(&m_mutex);
    return m_seen;
}

QStringList FakeWallet::faults() const
{
    QMutexLocker lock(&m_mutex);
    return m_faults;
}

QStringList FakeWallet::calls() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Seen& s : m_seen) {
        QByteArray path = s.target.mid(1);
        const int q = path.indexOf('?');
        if (q >= 0)
            path.truncate(q);
        out << QString::fromLatin1(s.method + ' ' + path);
    }
    return out;
}

int FakeWallet::count(const QString& methodAndPath) const
{
    return calls().count(methodAndPath);
}

bool FakeWallet::waitFor(const QString& methodAndPath, int n, int ms) const
{
    return SignalWaiter::waitFor([&]() { return count(methodAndPath) >= n; }, ms);
}

LocalHttpServer::Reply FakeWallet::answer(const LocalHttpServer::Request& request)
{
    Seen s;
    s.method = request.method;
    s.target = request.target;
    s.body = request.body;
    s.timestamp = request.header("X-Wallet-Timestamp");
    const QByteArray auth = request.header("Authorization");
    s.token = auth.startsWith("Bearer ") ? auth.mid(7) : QByteArray();
    for (const auto& h : request.headers)
        for (const QByteArray& name : SignedHeaders)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                s.headers << h;

    QStringList faults;
    QList<QByteArray> order;
    for (const auto& h : s.headers)
        order << h.first;
    if (order != SignedHeaders)
        faults << QStringLiteral("header order");
    if (request.header("Content-Type") != ContentType || request.header("Accept") != ContentType)
        faults << QStringLiteral("content type");

    const QByteArray url = baseUrl().toUtf8().left(baseUrl().size() - 1) + request.target;
    const QByteArray signature = request.header("X-Wallet-Signature");
    if (signature == sign(url, s.token, s.timestamp, s.body, shortSecret) && s.token.size() > 0)
        s.credentials = QStringLiteral("short");
    else if (signature == sign(url, s.token, s.timestamp, s.body, fullSecret) && s.token.size() > 0)
        s.credentials = QStringLiteral("full");
    else
        faults << QStringLiteral("signature");

    QByteArray path = request.target.mid(1);
    if (path.contains('?'))
        path.truncate(path.indexOf('?'));
    const QString call = QString::fromLatin1(request.method + ' ' + path);

    LocalHttpServer::Reply reply;
    {
        QMutexLocker lock(&m_mutex);
        m_seen << s;
        for (const QString& f : faults)
            m_faults << call + QStringLiteral(": ") + f;
        auto it = m_scripts.find(call);
        if (it != m_scripts.end() && !it->isEmpty())
            reply = it->size() > 1 ? it->takeFirst() : it->first();
        else
            reply = defaultReply(call);
        if (!replyTimestamp.isEmpty())
            reply.headers << qMakePair(QByteArray("X-Wallet-Timestamp"), replyTimestamp);
    }
    return reply;
}

LocalHttpServer::Reply FakeWallet::defaultReply(const QString& call) const
{
    typedef LocalHttpServer::Reply R;
    if (call == QLatin1String("POST OpenApi/sessions"))
        return R::ok("{\"Token\":\"" + sessionToken.toUtf8() + "\",\"UserId\":\"u-17\"}", ContentType);
    if (call == QLatin1String("GET OpenApi/balance") || call.startsWith(QLatin1String("GET OpenApi/balance/")))
        return R::ok(balances, ContentType);
    if (call.startsWith(QLatin1String("POST OpenApi/balance/hold")))
        return R::ok("{\"ExternalId\":\"h\",\"BalanceHoldStateId\":\"Active\"}", ContentType);
    return R::ok("{}", ContentType);
}
