#include "logs.h"

#include "tarvikconstants.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

Logs::Logs(QObject* parent)
    : QObject(parent)
    , m_logPath(QStringLiteral("logs/"))
{
}

Logs::~Logs()
{
    for (QFile* f : qAsConst(m_files)) {
        f->close();
        delete f;
    }
}

QString Logs::interfaceFileName(const QDate& date)
{
    return QLatin1String(TarvikConst::InterfaceLogPrefix) + date.toString(QStringLiteral("yyyy-MM-dd"))
        + QLatin1String(TarvikConst::LogSuffix);
}

QString Logs::deviceFileName(const QDate& date)
{
    return QLatin1String(TarvikConst::DeviceLogPrefix) + date.toString(QStringLiteral("yyyy-MM-dd"))
        + QLatin1String(TarvikConst::LogSuffix);
}

void Logs::setLogPath(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_logPath = path;
    QDir dir(path);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
}

bool Logs::addStringToLog(QString logfile, QString source, QString text)
{
    return addStringToLog(logfile, source, text, true);
}

bool Logs::addStringToLog(QString logfile, QString source, QString text, bool writedatetime)
{
    if (writedatetime)
        return addStampedLine(logfile, source, text, QDateTime::currentDateTime());
    return write(logfile, (source.isEmpty() ? QString() : source + QStringLiteral(": ")) + text + QLatin1Char('\n'));
}

bool Logs::addStampedLine(const QString& logfile, const QString& source, const QString& text, const QDateTime& when)
{
    QString line = QLatin1Char('[') + when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QStringLiteral("] -> ");
    if (!source.isEmpty())
        line += source + QStringLiteral(": ");
    line += text + QLatin1Char('\n');
    return write(logfile, line);
}

bool Logs::write(const QString& logfile, const QString& line)
{
    const QString fullName = m_logPath + logfile;
    QFile* file = m_files.value(fullName);
    if (!file) {
        file = new QFile(fullName);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            delete file;
            return false;
        }
        closeOtherDays(fullName);
        m_files.insert(fullName, file);
    }
    // UTF-8 is the program's 8-bit encoding: texts may hold Cyrillic.
    file->write(line.toUtf8());
    file->flush();
    return true;
}

// A file of the same kind (same prefix) but another date belongs to a past
// day: no line will go there again.
void Logs::closeOtherDays(const QString& keep)
{
    const QString name = QFileInfo(keep).fileName();
    const int dash = name.indexOf(QLatin1Char('_'));
    if (dash < 0)
        return;
    const QString prefix = m_logPath + name.left(dash + 1);
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it.key() != keep && it.key().startsWith(prefix)) {
            it.value()->close();
            delete it.value();
            it = m_files.erase(it);
        } else {
            ++it;
        }
    }
}
