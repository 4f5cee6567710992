/*
 * Sends a service's log lines down one of two routes, chosen in open(): the Logger instance when
 * its header was found at build time and an instance is given, otherwise a text file of its own.
 * write() and isOpen() follow that choice, so open() has to run first.
 */
#include "servicehost/servicelog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#if __has_include(<utils/logger.h>)
#include <utils/logger.h>
#define SERVICELOG_HAS_LOGGER 1
#endif

ServiceLog::ServiceLog()
    : m_logger(nullptr), m_echo(false)
{
}

ServiceLog::~ServiceLog() = default;

bool ServiceLog::open(const QString& path)
{
    // QFile creates no folders, so the open below would fail where the log folder is missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
#ifdef SERVICELOG_HAS_LOGGER
    m_logger = Logger::InitInstance();
    if (m_logger) {
        m_logger->openFile(path);
        return true;
    }
#endif
    m_file.setFileName(path);
    // Append keeps the lines of earlier runs that used the same path.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

bool ServiceLog::isOpen() const
{
    return m_logger || m_file.isOpen();
}

void ServiceLog::setEchoToConsole(bool echo)
{
    m_echo = echo;
#ifdef SERVICELOG_HAS_LOGGER
    if (m_logger)
        m_logger->setEchoToConsole(echo);
#endif
}

void ServiceLog::write(const QString& text, CcMsgType type)
{
#ifdef SERVICELOG_HAS_LOGGER
    if (m_logger) {
        m_logger->writeMessage(text, type);
        return;
    }
#endif
    if (!m_file.isOpen())
        return;
    // Encoded once, so that the file and the console get the same bytes.
    const QByteArray line = (QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz "))
                             + ccMsgTypeTag(type) + QLatin1Char(' ') + text + QLatin1Char('\n'))
                                .toUtf8();
    m_file.write(line);
    m_file.flush();
    if (m_echo) {
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        fflush(stdout);
    }
}
