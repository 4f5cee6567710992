#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>
#include <dbinterfaces/abstractdbhw.h>
#include <translator/translator.h>

#include <QObject>
#include <QString>

class AbstractHttpCourier;
class Logger;
class AbstractMonHandler;
class SplashScreenClient;

// Wires the database, transport and monitoring handler plug-ins together on
// the main thread and keeps the service's log.
class WorkingThread : public QObject
{
    Q_OBJECT
public:
    WorkingThread();
    ~WorkingThread() override;

    void tryStartWorking();
    void runMonitoring();
    void stopMonitoring();

public slots:
    void writeToLog(QString error, CcMsgType type);
    void writeToLog(QString error);
    void addEvent(qlonglong eventCode, QString data, EventSender source);
    void startWorking();
    void queryReply(Command aCommand, QString aReply, qint32 requestId, quint16 httpStatusCode);
    void bytesSent(qulonglong send, qulonglong receive);

private:
    bool loadPlugins();
    void fail(const QString& line);
    void splashLog(const QString& text);

    Logger* logger;
    Translator translator;
    SplashScreenClient* splash;
    QObject* db;
    AbstractMonHandler* handler;
    AbstractHttpCourier* courier;
    bool failed;
};
