#pragma once

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>

// Every secret key of the settings with a value of its own, and a search of
// an installation for those values: what must stay in the settings store.
namespace SecretSweep {

struct SweptSecret
{
    const char* key;
    const char* value;
};

// Values found nowhere else; several hold characters that URL encoding
// changes. The fiscal registers' ones have the form their registers take.
const SweptSecret Secrets[] = {
    {"auth/md5Phrase", "Phrase+Q7v2/x"},
    {"auth/password", "Gate$Pass=4k"},
    {"auth/downloadPassword", "Down&Pass M82x"},
    {"auth/uploadPassword", "Up%Pass R35w"},
    {"auth/walletShortSecret", "WShortSecret-K9z"},
    {"auth/walletShortToken", "WShortToken-J3q"},
    {"auth/walletSecret", "WalletSecret-T6n"},
    {"auth/walletToken", "WalletToken-P8m"},
    {"email/password", "Mail?Pass H2q"},
    {"proxy/password", "Proxy#Pass Y7e"},
    {"modemConnection/password", "ModemPass-U4c"},
    {"general/adminPassword", "AdminPass-N5b"},
    {"general/collectorPassword", "CollPass-V1s"},
    {"kkm/primAccessPassword", "Zq9x"},
    {"kkm/atolAccessPassword", "9E7D"},
    {"kkm/atolRegisterPassword", "5A17C0DE"},
    {"kkm/atolReportPassword", "7B3E91F4"},
    {"kkm/stripeOperatorPassword", "C4D2E6A8"},
};

inline QString secret(const char* key)
{
    for (const SweptSecret& s : Secrets)
        if (qstrcmp(s.key, key) == 0)
            return QString::fromLatin1(s.value);
    return QString();
}

inline void setSecrets()
{
    for (const SweptSecret& s : Secrets)
        Settings::instance()->setStorageValue(QLatin1String(s.key), QString::fromLatin1(s.value));
    Settings::instance()->save();
}

// Whether the settings store holds every value: the search below looks at
// the installation the programs work in.
inline bool storeHoldsSecrets()
{
    QFile file(ApplicationPaths::getInstance()->settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stored = file.readAll();
    for (const SweptSecret& s : Secrets)
        if (!stored.contains(QByteArray(s.value)) && !stored.contains(QUrl::toPercentEncoding(QByteArray(s.value))))
            return false;
    return true;
}

// What a database holds, as its rows; the collectors' own rows are the
// service zone's store of their passwords.
inline QByteArray databaseText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), file,
                                        QStringLiteral(".dump")});
    p.waitForFinished(60000);
    QByteArray text;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (!line.startsWith("INSERT INTO collectors ") && !line.startsWith("INSERT INTO \"collectors\" "))
            text += line + '\n';
    return text;
}

// "<key> <form>" for every secret the content holds.
inline QStringList secretsIn(const QByteArray& content)
{
    QStringList found;
    for (const SweptSecret& s : Secrets) {
        const QByteArray value(s.value);
        const QList<QPair<const char*, QByteArray>> forms = {
            {"in clear", value}, {"as Base64", value.toBase64()}, {"URL-encoded", QUrl::toPercentEncoding(value)}};
        for (const auto& form : forms)
            if (content.contains(form.second))
                found << QLatin1String(s.key) + QLatin1Char(' ') + QLatin1String(form.first);
    }
    return found;
}

// "<file>: <key> <form>" for every secret found under the root.
inline QStringList secretsFound(const QString& root)
{
    const QString settings = QFileInfo(ApplicationPaths::getInstance()->settingsFile()).absoluteFilePath();
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        // The store and its own copies.
        if (path.startsWith(settings))
            continue;
        // A journal's or WAL's content is read through its database.
        if (path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm"))
            || path.endsWith(QLatin1String("-journal")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray content = file.read(16);
        if (content.startsWith("SQLite format 3")) {
            content = databaseText(path);
        } else {
            content += file.readAll();
        }
        for (const QString& hit : secretsIn(content))
            found << path.mid(root.size()) + QStringLiteral(": ") + hit;
    }
    return found;
}

} // namespace SecretSweep
