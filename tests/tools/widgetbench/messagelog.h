#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the messages of the program's message handler while it lives
// (the bench reports its troubles only there).
class MessageLog
{
public:
    MessageLog() : m_previous(qInstallMessageHandler(&MessageLog::handle)) { current() = this; }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    QStringList messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    static MessageLog*& current()
    {
        static MessageLog* log = nullptr;
        return log;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (current())
            current()->m_messages.append(text);
    }

    QtMessageHandler m_previous;
    QStringList m_messages;
};
