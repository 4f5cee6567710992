#include "moneyjournal.h"

#include <common/applicationpaths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

const char* const MoneyJournal::FileName = "payregister.journal";
const char* const MoneyJournal::KindOpen = "open";
const char* const MoneyJournal::KindSessionRow = "sessionRow";
const char* const MoneyJournal::KindStacked = "stacked";
const char* const MoneyJournal::KindNote = "note";
const char* const MoneyJournal::KindPayment = "payment";
const char* const MoneyJournal::KindPaymentRow = "paymentRow";
const char* const MoneyJournal::KindComplete = "complete";
const char* const MoneyJournal::KindCancel = "cancel";
const char* const MoneyJournal::KindClose = "close";
const char* const MoneyJournal::KindDispense = "dispense";
const char* const MoneyJournal::KindDispenseUnconfirmed = "dispenseUnconfirmed";
const char* const MoneyJournal::KindMark = "mark";

namespace {

const mode_t FileMode = 0600;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// The rename of a rewrite only survives a power cut once the folder is synced.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray lineOf(const QJsonObject& entry)
{
    return QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QString MoneyJournal::defaultPath()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    return (paths ? paths->dbPath() : QDir::currentPath() + QLatin1Char('/')) + QLatin1String(FileName);
}

MoneyJournal::MoneyJournal(const QString& path)
    : m_path(path)
{
}

void MoneyJournal::load(QStringList* problems)
{
    m_entries.clear();
    m_lastSeq = 0;
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        if (problems)
            *problems << QStringLiteral("cannot read %1: %2").arg(m_path, m_error);
        return;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool dropped = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        const QJsonObject entry = doc.object();
        const qint64 seq = qint64(entry.value(QLatin1String("seq")).toDouble());
        if (error.error != QJsonParseError::NoError || !doc.isObject() || seq <= 0
            || entry.value(QLatin1String("kind")).toString().isEmpty()) {
            dropped = true;
            if (problems)
                *problems << QStringLiteral("line %1 skipped: %2").arg(i + 1).arg(QString::fromUtf8(line.left(80)));
            continue;
        }
        m_lastSeq = qMax(m_lastSeq, seq);
        if (entry.value(QLatin1String("kind")).toString() != QLatin1String(KindMark))
            m_entries << entry;
    }
    if (dropped)
        rewrite(m_entries);
}

qint64 MoneyJournal::append(QJsonObject entry)
{
    const qint64 seq = m_lastSeq + 1;
    entry.insert(QStringLiteral("seq"), double(seq));
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, FileMode);
    if (fd < 0) {
        m_error = systemError();
        return 0;
    }
    const bool ok = writeAll(fd, lineOf(entry)) && ::fsync(fd) == 0;
    if (!ok)
        m_error = systemError();
    ::close(fd);
    if (!ok)
        return 0;
    m_lastSeq = seq;
    m_entries << entry;
    return seq;
}

bool MoneyJournal::remove(const QSet<qint64>& seqs)
{
    if (seqs.isEmpty())
        return true;
    QList<QJsonObject> kept;
    for (const QJsonObject& e : qAsConst(m_entries)) {
        if (!seqs.contains(qint64(e.value(QLatin1String("seq")).toDouble())))
            kept << e;
    }
    if (!rewrite(kept))
        return false;
    m_entries = kept;
    return true;
}

bool MoneyJournal::rewrite(const QList<QJsonObject>& entries)
{
    QByteArray bytes;
    if (m_lastSeq > 0) {
        QJsonObject mark;
        mark.insert(QStringLiteral("seq"), double(m_lastSeq));
        mark.insert(QStringLiteral("kind"), QLatin1String(KindMark));
        bytes += lineOf(mark);
    }
    for (const QJsonObject& e : entries)
        bytes += lineOf(e);
    const QString temp = m_path + QStringLiteral(".new");
    const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FileMode);
    if (fd < 0) {
        m_error = systemError();
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        m_error = systemError();
    ::close(fd);
    if (ok && ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(m_path).constData()) != 0) {
        m_error = systemError();
        ok = false;
    }
    if (!ok) {
        ::unlink(QFile::encodeName(temp).constData());
        return false;
    }
    syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

QJsonArray MoneyJournal::notesToJson(const BanknoteCountList& notes)
{
    QJsonArray list;
    for (const BanknoteCount& c : notes) {
        QJsonObject o;
        o.insert(QStringLiteral("type"), int(c.banknote().type()));
        o.insert(QStringLiteral("nominal"), c.banknote().nominal());
        o.insert(QStringLiteral("currency"), c.banknote().currencyId());
        o.insert(QStringLiteral("count"), c.count());
        list << o;
    }
    return list;
}

BanknoteCountList MoneyJournal::notesFromJson(const QJsonValue& value)
{
    BanknoteCountList notes;
    for (const QJsonValue& v : value.toArray()) {
        const QJsonObject o = v.toObject();
        notes << BanknoteCount(Banknote::BillType(o.value(QLatin1String("type")).toInt()),
                               o.value(QLatin1String("nominal")).toDouble(),
                               o.value(QLatin1String("currency")).toInt(), o.value(QLatin1String("count")).toInt());
    }
    return notes;
}
