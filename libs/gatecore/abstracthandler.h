#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>

#include <QObject>
#include <QString>

class AbstractHttpCourier;

// Base of every server protocol handler. A handler sends through the
// transport it is given and gets each reply back from the service program
// through parseAnswer.
class AbstractHandler : public QObject
{
    Q_OBJECT
public:
    explicit AbstractHandler(QObject* parent = nullptr);
    ~AbstractHandler() override;

    // The root object of the database plug-in: the handler takes the
    // database interfaces it needs from it by their interface ids.
    virtual void setDbPlugin(QObject* db) = 0;
    virtual void setHttpCourier(AbstractHttpCourier* courier) = 0;
    // One transport reply: the queued Command, the decoded body, the request
    // id and the HTTP status (404 with an empty body when no URL was there).
    virtual void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status) = 0;
    virtual void initWorkers();

    bool isDisabled() const { return disabled; }

signals:
    // writeToLog(QString) is this signal with type Debug.
    void writeToLog(QString error, CcMsgType type = CcDebug);

protected:
    // While set, an implementation's work passes do nothing.
    bool disabled;
};
