#include "filereplacer.h"

#include "diskspace.h"

#include <common/rootaccess.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kJournal = "apply.journal";
const char* const kManifest = "apply.staging";
const char* const kStagedSuffix = ".tarvik-new";

// The writes below go straight to the descriptor: a write the disk takes
// only in part tells its errno, which QFile's buffered write loses.
bool writeAll(QFile& file, const QByteArray& data, QString* why)
{
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(file.handle(), at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of nothing without an errno is a full disk all the same.
            *why = DiskSpace::systemError(written < 0 ? errno : ENOSPC);
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

bool syncFile(QFile& file, QString* why)
{
    if (::fsync(file.handle()) == 0)
        return true;
    *why = DiskSpace::systemError(errno);
    return false;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A program stays runnable and a private file private: the staged copy
// takes the permissions the target is to have before it is renamed over it.
bool keepPermissions(const FileReplacer::Item& item, const QString& staged, QString* why)
{
    QFileDevice::Permissions permissions = item.permissions;
    if (permissions == QFileDevice::Permissions() && QFileInfo::exists(item.target))
        permissions = QFileInfo(item.target).permissions();
    if (permissions == QFileDevice::Permissions() || QFile::setPermissions(staged, permissions))
        return true;
    *why = QStringLiteral("permissions not set");
    QFile::remove(staged);
    return false;
}

// The folder a file beside the programs goes into is as open as the file:
// other accounts run the programs (the kiosk user those of a root updater).
bool makeFolder(const FileReplacer::Item& item)
{
    const QString folder = QFileInfo(item.target).absolutePath();
    if (item.permissions & QFileDevice::ReadOther)
        return RootAccess::makeOpenFolder(folder);
    return QDir().mkpath(folder);
}

QByteArray itemsJson(const QString& mode, const QList<FileReplacer::Item>& items)
{
    QJsonArray list;
    for (const FileReplacer::Item& i : items)
        list.append(QJsonObject{{QStringLiteral("target"), i.target}, {QStringLiteral("backup"), i.backup}});
    return QJsonDocument(QJsonObject{{QStringLiteral("mode"), mode}, {QStringLiteral("items"), list}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

FileReplacer::FileReplacer(const QString& workFolder)
    : m_folder(QDir(workFolder).absolutePath())
{
}

QString FileReplacer::journalFile() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kJournal);
}

QString FileReplacer::manifestFile() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kManifest);
}

QString FileReplacer::stagedName(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(kStagedSuffix);
}

bool FileReplacer::copyFlushed(const QString& source, const QString& target, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
        return false;
    }
    QFile out(target);
    if (out.exists() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        why = out.exists() ? QStringLiteral("exists") : out.errorString();
        return false;
    }
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFile::NoError) {
            why = in.errorString();
            ok = false;
        } else {
            ok = writeAll(out, block, &why);
        }
    }
    ok = ok && syncFile(out, &why);
    out.close();
    if (ok)
        out.setPermissions(in.permissions());
    else
        QFile::remove(target);
    return ok;
}

bool FileReplacer::writeFlushed(const QString& file, const QByteArray& data, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        why = out.errorString();
        return false;
    }
    const bool ok = writeAll(out, data, &why) && syncFile(out, &why);
    out.close();
    if (!ok)
        QFile::remove(file);
    return ok;
}

bool FileReplacer::writeJson(const QString& file, const QByteArray& json, QString* error)
{
    // Whole or absent: written aside, flushed, renamed into place.
    QDir().mkpath(m_folder);
    const QString temporary = file + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!writeFlushed(temporary, json, error))
        return false;
    if (!renameOver(temporary, file)) {
        if (error)
            *error = DiskSpace::systemError(errno);
        QFile::remove(temporary);
        return false;
    }
    syncFolder(m_folder);
    return true;
}

bool FileReplacer::writeJournal(const QString& mode, const QList<Item>& items, QString* error)
{
    return writeJson(journalFile(), itemsJson(mode, items), error);
}

QList<FileReplacer::Item> FileReplacer::readItems(const QByteArray& json, QString* mode)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    if (mode)
        *mode = root.value(QStringLiteral("mode")).toString();
    QList<Item> items;
    for (const QJsonValue& v : root.value(QStringLiteral("items")).toArray()) {
        Item i;
        i.target = v.toObject().value(QStringLiteral("target")).toString();
        i.backup = v.toObject().value(QStringLiteral("backup")).toString();
        if (!i.target.isEmpty())
            items << i;
    }
    return items;
}

void FileReplacer::clear(const QList<Item>& items)
{
    for (const Item& i : items)
        QFile::remove(stagedName(i.target));
    QFile::remove(journalFile());
    QFile::remove(manifestFile());
    syncFolder(m_folder);
}

bool FileReplacer::replace(const QList<Item>& items, QString* error)
{
    if (items.isEmpty())
        return true;
    // The staged names are known before the first one is written.
    QString why;
    if (!writeJson(manifestFile(), itemsJson(QStringLiteral("staging"), items), &why)) {
        if (error)
            *error = QStringLiteral("the staging list cannot be written: %1").arg(why);
        clear(items);
        return false;
    }
    for (const Item& i : items) {
        const QString staged = stagedName(i.target);
        QFile::remove(staged);
        bool ok = makeFolder(i);
        if (!ok)
            why = QStringLiteral("no folder: ") + DiskSpace::systemError(errno);
        ok = ok && copyFlushed(i.source, staged, &why) && keepPermissions(i, staged, &why);
        if (!ok) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(i.target, why);
            clear(items);
            return false;
        }
    }
    if (!writeJournal(QStringLiteral("forward"), items, &why)) {
        if (error)
            *error = QStringLiteral("the journal cannot be written: %1").arg(why);
        clear(items);
        return false;
    }
    for (const Item& i : items) {
        if (!renameOver(stagedName(i.target), i.target)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(i.target, DiskSpace::systemError(errno));
            writeJournal(QStringLiteral("rollback"), items);
            rollBack(items);
            clear(items);
            return false;
        }
    }
    for (const Item& i : items)
        syncFolder(QFileInfo(i.target).absolutePath());
    clear(items);
    return true;
}

void FileReplacer::rollBack(const QList<Item>& items)
{
    // Idempotent: a target that was never replaced gets its own content again.
    for (const Item& i : items) {
        const QString staged = stagedName(i.target);
        QFile::remove(staged);
        if (i.backup.isEmpty()) {
            QFile::remove(i.target);
            continue;
        }
        // The backup copy gives other accounts nothing: the target keeps the
        // mode it has.
        if (copyFlushed(i.backup, staged)
            && (!QFileInfo::exists(i.target) || QFile::setPermissions(staged, QFileInfo(i.target).permissions())))
            renameOver(staged, i.target);
        QFile::remove(staged);
    }
}

FileReplacer::Recovery FileReplacer::recover(int* files)
{
    if (files)
        *files = 0;
    QFile journal(journalFile());
    if (journal.open(QIODevice::ReadOnly)) {
        QString mode;
        const QList<Item> items = readItems(journal.readAll(), &mode);
        journal.close();
        Recovery done = Recovery::Finished;
        if (mode == QLatin1String("forward")) {
            for (const Item& i : items) {
                const QString staged = stagedName(i.target);
                if (QFile::exists(staged) && !renameOver(staged, i.target)) {
                    writeJournal(QStringLiteral("rollback"), items);
                    rollBack(items);
                    done = Recovery::RolledBack;
                    break;
                }
            }
        } else {
            rollBack(items);
            done = Recovery::RolledBack;
        }
        clear(items);
        if (files)
            *files = items.size();
        return done;
    }
    Recovery done = Recovery::Nothing;
    QFile manifest(manifestFile());
    if (manifest.open(QIODevice::ReadOnly)) {
        const QList<Item> items = readItems(manifest.readAll(), nullptr);
        manifest.close();
        clear(items);
        done = Recovery::StagingRemoved;
        if (files)
            *files = items.size();
    }
    QFile::remove(journalFile() + QStringLiteral(".tmp"));
    QFile::remove(manifestFile() + QStringLiteral(".tmp"));
    return done;
}
