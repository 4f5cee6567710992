/*
 * Writes log lines to an append-mode file, to the console, or to both. Callers share one Logger,
 * and its mutex guards the file and the echo flag, so openFile can switch files while other
 * threads write.
 */
#include "logger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

Logger::Logger()
    : m_echo(false)
{
    // Lines may come as queued signals from other threads.
    qRegisterMetaType<CcMsgType>("CcMsgType");
}

Logger* Logger::InitInstance()
{
    // Initialised once even when threads race here, and not deleted, so it lasts until the process
    // ends.
    static Logger* instance = new Logger;
    return instance;
}

bool Logger::openFile(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

QString Logger::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.isOpen() ? m_file.fileName() : QString();
}

void Logger::setEchoToConsole(bool echo)
{
    QMutexLocker lock(&m_mutex);
    m_echo = echo;
}

QString Logger::formatLine(const QString& text, int type, const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")) + ccMsgTypeTag(type)
           + QLatin1Char(' ') + text;
}

void Logger::writeMessage(QString text, CcMsgType type)
{
    // Built before locking, to hold the mutex only for output.
    const QByteArray line = (formatLine(text, type, QDateTime::currentDateTime()) + QLatin1Char('\n')).toUtf8();
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen()) {
        m_file.write(line);
        // Flushed per line, so lines already written survive a crash of the process.
        m_file.flush();
    }
    if (m_echo) {
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        fflush(stdout);
    }
}
