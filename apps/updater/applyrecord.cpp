#include "applyrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const char* const kRecord = "apply.record";
const char* const kPhases[] = {"backup", "stop", "copy", "start"};
const char* const kBackupPrograms = ".programs.json";

QJsonObject programJson(const ProgramFiles& p)
{
    return QJsonObject{{QStringLiteral("id"), p.id},
                       {QStringLiteral("priority"), p.priority},
                       {QStringLiteral("isService"), p.isService},
                       {QStringLiteral("name"), p.name},
                       {QStringLiteral("param"), p.param}};
}

ProgramFiles programFrom(const QJsonObject& o)
{
    ProgramFiles p;
    p.id = o.value(QStringLiteral("id")).toInt();
    p.priority = o.value(QStringLiteral("priority")).toInt();
    p.isService = o.value(QStringLiteral("isService")).toBool();
    p.name = o.value(QStringLiteral("name")).toString();
    p.param = o.value(QStringLiteral("param")).toString();
    return p;
}

bool writeWhole(const QString& path, const QJsonDocument& json)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Whole or absent: a kill while it is written leaves the previous one.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(json.toJson(QJsonDocument::Compact));
    return out.commit();
}

QJsonDocument readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
}

} // namespace

QString ApplyRecord::fileName(const QString& workFolder)
{
    return QDir(workFolder).absoluteFilePath(QLatin1String(kRecord));
}

QString ApplyRecord::phaseName(Phase phase)
{
    return QLatin1String(kPhases[int(phase)]);
}

ApplyRecord ApplyRecord::read(const QString& workFolder)
{
    ApplyRecord record;
    const QJsonObject root = readJson(fileName(workFolder)).object();
    if (root.isEmpty())
        return record;
    record.m_valid = true;
    record.kind = root.value(QStringLiteral("kind")).toString() == QLatin1String("restore") ? Kind::Restore : Kind::Update;
    const QString phase = root.value(QStringLiteral("phase")).toString();
    for (int k = 0; k < 4; ++k)
        if (phase == QLatin1String(kPhases[k]))
            record.phase = Phase(k);
    for (const QJsonValue& v : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        record.files << File{o.value(QStringLiteral("target")).toString(), o.value(QStringLiteral("source")).toString(),
                             o.value(QStringLiteral("md5")).toString()};
    }
    record.commandMark = qint64(root.value(QStringLiteral("commandMark")).toDouble(-1));
    for (const QJsonValue& v : root.value(QStringLiteral("programs")).toArray()) {
        const QJsonObject o = v.toObject();
        const ProgramFiles p = programFrom(o);
        const int action = o.value(QStringLiteral("action")).toInt();
        if (!p.name.isEmpty() && (action == ProgramFiles::Start || action == ProgramFiles::Stop))
            record.programs << qMakePair(p, ProgramFiles::ActionType(action));
    }
    return record;
}

bool ApplyRecord::write(const QString& workFolder) const
{
    QJsonArray fileList;
    for (const File& f : files)
        fileList.append(QJsonObject{{QStringLiteral("target"), f.target}, {QStringLiteral("source"), f.source},
                                    {QStringLiteral("md5"), f.md5}});
    QJsonArray programList;
    for (const auto& p : programs) {
        QJsonObject o = programJson(p.first);
        o.insert(QStringLiteral("action"), int(p.second));
        programList.append(o);
    }
    const QJsonObject root{{QStringLiteral("kind"), kind == Kind::Restore ? QStringLiteral("restore") : QStringLiteral("update")},
                           {QStringLiteral("phase"), phaseName(phase)},
                           {QStringLiteral("files"), fileList},
                           {QStringLiteral("programs"), programList},
                           {QStringLiteral("commandMark"), double(commandMark)}};
    return writeWhole(fileName(workFolder), QJsonDocument(root));
}

void ApplyRecord::remove(const QString& workFolder)
{
    QFile::remove(fileName(workFolder));
}

QString BackupPrograms::fileName(const QString& folder)
{
    return QDir(folder).absoluteFilePath(QLatin1String(kBackupPrograms));
}

bool BackupPrograms::add(const QString& folder, const QList<QPair<QString, QList<ProgramFiles>>>& targets)
{
    if (targets.isEmpty())
        return true;
    // Two runs of one minute share the folder: the earlier run's list stays.
    QJsonArray list = readJson(fileName(folder)).array();
    for (const auto& t : targets) {
        QJsonArray programs;
        for (const ProgramFiles& p : t.second)
            programs.append(programJson(p));
        list.append(QJsonObject{{QStringLiteral("target"), t.first}, {QStringLiteral("programs"), programs}});
    }
    return writeWhole(fileName(folder), QJsonDocument(list));
}

void BackupPrograms::dropLast(const QString& folder, int count)
{
    if (count <= 0)
        return;
    QJsonArray list = readJson(fileName(folder)).array();
    while (count-- > 0 && !list.isEmpty())
        list.removeLast();
    if (list.isEmpty())
        QFile::remove(fileName(folder));
    else
        writeWhole(fileName(folder), QJsonDocument(list));
}

QMap<QString, QList<ProgramFiles>> BackupPrograms::read(const QString& folder)
{
    QMap<QString, QList<ProgramFiles>> found;
    for (const QJsonValue& v : readJson(fileName(folder)).array()) {
        const QJsonObject o = v.toObject();
        QList<ProgramFiles>& programs = found[o.value(QStringLiteral("target")).toString().toLower()];
        for (const QJsonValue& p : o.value(QStringLiteral("programs")).toArray()) {
            const ProgramFiles program = programFrom(p.toObject());
            if (!program.name.isEmpty())
                programs << program;
        }
    }
    return found;
}
