#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>
#include <dbinterfaces/abstractdbhw.h>
#include <translator/translator.h>

#include <QObject>
#include <QString>

class AbstractGateHandler;
class AbstractHttpCourier;
class Logger;

// Wires the database, transport and gateway handler plug-ins together on
// the main thread (it starts no thread, whatever its name) and keeps the
// service's log.
class MainThread : public QObject
{
    Q_OBJECT
public:
    explicit MainThread(QObject* parent = nullptr);
    ~MainThread() override;

    // The start sequence; a plug-in that does not load ends the program with
    // a non-zero exit code and nothing after it runs.
    void tunePlugins();

public slots:
    void queryReply(Command aCommand, QString aReply, qint32 requestId, quint16 httpStatusCode);
    bool initPlugins();
    void pause();
    void resume();
    void writeToLog(QString error, CcMsgType type);
    void writeToLog(QString error);
    void addEvent(qlonglong eventCode, QString data, EventSender source);
    void httpTransportLevelError(QString errorMsg);
    void bytesSent(qulonglong send, qulonglong receive);

private:
    void fail(const QString& line);

    QString logDir;
    Translator translator;
    QObject* db;
    AbstractGateHandler* handler;
    AbstractHttpCourier* courier;
    Logger* logger;
};
