#pragma once

#include <common/ccmsgtype.h>

#include <QFile>
#include <QMutex>
#include <QObject>
#include <QString>

// The process-wide log writer: one line a message, "yyyy-MM-dd hh:mm:ss.zzz
// (Type) text", in UTF-8. Any thread may write.
class Logger : public QObject
{
    Q_OBJECT
public:
    // The process's logger, made on the first call.
    static Logger* InitInstance();

    // Later lines go to the file (appended; its folder is made when missing).
    // False when it cannot be opened: lines then go to the console only when
    // echo is on.
    bool openFile(const QString& path);
    QString fileName() const;
    void setEchoToConsole(bool echo);

    // The line as it is written, without the line end.
    static QString formatLine(const QString& text, int type, const QDateTime& when);

public slots:
    void writeMessage(QString text, CcMsgType type = CcDebug);

private:
    Logger();

    mutable QMutex m_mutex;
    QFile m_file;
    bool m_echo;
};
