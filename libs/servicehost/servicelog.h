#pragma once

#include <common/ccmsgtype.h>

#include <QFile>
#include <QString>

class Logger;

// The one log file of a service program. Lines go to the process-wide
// Logger of the utils library when there is one, else straight into the file
// with a time stamp and the type mark. Before open() lines are dropped.
class ServiceLog
{
public:
    ServiceLog();
    ~ServiceLog();

    bool open(const QString& path);
    bool isOpen() const;
    void setEchoToConsole(bool echo);
    void write(const QString& text, CcMsgType type);

private:
    Logger* m_logger;
    QFile m_file;
    bool m_echo;
};
