#include "splashscreenserver.h"
#include "splashprotocol.h"

#include <utils/logger.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

// Lives in the server's thread: accepts clients and turns their lines into
// the server's signals.
class SplashServerWorker : public QObject
{
    Q_OBJECT
public:
    SplashServerWorker(SplashScreenServer* owner, const QString& name) : m_owner(owner), m_name(name) {}

    QPointer<Logger> logger;

public slots:
    bool listen()
    {
        if (!m_server)
            m_server = new QLocalServer(this);
        // Only programs of the same user may report (procwarden and the
        // services run as that user too). With access options Qt puts the
        // socket in place by a rename, which would take a live server's name
        // silently: a server that answers keeps it.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        if (serverAnswers()) {
            write(QStringLiteral("Splash server cannot listen on %1: another server answers").arg(m_name), CcFatal);
            return false;
        }
        // A socket file left by a run that ended without closing it.
        QLocalServer::removeServer(m_name);
        const bool ok = m_server->listen(m_name);
        if (!ok) {
            write(QStringLiteral("Splash server cannot listen on %1: %2").arg(m_name, m_server->errorString()),
                  CcFatal);
            return false;
        }
        connect(m_server, &QLocalServer::newConnection, this, &SplashServerWorker::accept, Qt::UniqueConnection);
        return true;
    }

    void close()
    {
        if (m_server)
            m_server->close();
        for (QLocalSocket* s : findChildren<QLocalSocket*>())
            s->abort();
    }

private slots:
    void accept()
    {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { readLines(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readLines(socket);
        }
    }

private:
    bool serverAnswers() const
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        const bool live = probe.waitForConnected(500);
        probe.abort();
        return live;
    }

    void write(const QString& text, CcMsgType type)
    {
        if (logger)
            logger->writeMessage(text, type);
    }

    void readLines(QLocalSocket* socket)
    {
        while (socket->canReadLine()) {
            const QByteArray raw = socket->readLine();
            QJsonParseError error;
            const QJsonObject request = QJsonDocument::fromJson(raw, &error).object();
            if (error.error != QJsonParseError::NoError || request.isEmpty()) {
                write(QStringLiteral("Splash server: bad request %1").arg(QString::fromUtf8(raw.trimmed())),
                      CcWarning);
                socket->write(SplashProtocol::line(QJsonObject{{"ok", false}}));
                continue;
            }
            const QString cmd = request.value(QLatin1String("cmd")).toString();
            const bool known = dispatch(cmd, request);
            if (!known)
                write(QStringLiteral("Splash server: unknown request %1").arg(cmd), CcWarning);
            socket->write(SplashProtocol::line(cmd == QLatin1String("ping") ? QJsonObject{{"pong", true}}
                                                                            : QJsonObject{{"ok", known}}));
        }
    }

    bool dispatch(const QString& cmd, const QJsonObject& r)
    {
        const QString worker = r.value(QLatin1String("worker")).toString();
        if (cmd == QLatin1String("ping"))
            return true;
        if (cmd == QLatin1String("init"))
            emit m_owner->needInit(r.value(QLatin1String("count")).toInt());
        else if (cmd == QLatin1String("show"))
            emit m_owner->needShow();
        else if (cmd == QLatin1String("hide"))
            emit m_owner->needHide();
        else if (cmd == QLatin1String("register")) {
            const Worker w = SplashProtocol::workerFromJson(r.value(QLatin1String("worker")).toObject());
            write(QStringLiteral("Register %1").arg(w.toDebug()), CcDebug);
            emit m_owner->needRegisterWorker(w);
        } else if (cmd == QLatin1String("finish"))
            emit m_owner->needFinish(worker);
        else if (cmd == QLatin1String("setStep"))
            emit m_owner->needSetStep(worker, r.value(QLatin1String("step")).toString());
        else if (cmd == QLatin1String("completeStep"))
            emit m_owner->needCompleteStep(worker, r.value(QLatin1String("step")).toString(),
                                           r.value(QLatin1String("ok")).toBool(),
                                           r.value(QLatin1String("text")).toString());
        else if (cmd == QLatin1String("log"))
            emit m_owner->needLog(worker, r.value(QLatin1String("text")).toString());
        else
            return false;
        return true;
    }

    SplashScreenServer* m_owner;
    QString m_name;
    QLocalServer* m_server = nullptr;
};

SplashScreenServer::SplashScreenServer(QObject* parent)
    : QObject(parent), m_thread(new QThread), m_worker(nullptr), m_name(SplashProtocol::serverName()),
      m_listening(false)
{
    qRegisterMetaType<Worker>("Worker");
    m_thread->setObjectName(QStringLiteral("SplashScreenServer"));
}

SplashScreenServer::~SplashScreenServer()
{
    stop();
    delete m_thread;
}

void SplashScreenServer::setLogger(Logger* logger)
{
    m_logger = logger;
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [this, logger]() { m_worker->logger = logger; },
                                  Qt::BlockingQueuedConnection);
}

QString SplashScreenServer::serverName() const
{
    return m_name;
}

bool SplashScreenServer::isListening() const
{
    return m_listening;
}

bool SplashScreenServer::start()
{
    if (m_listening)
        return true;
    if (!m_worker) {
        m_worker = new SplashServerWorker(this, m_name);
        m_worker->logger = m_logger;
        m_worker->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start();
    }
    bool ok = false;
    QMetaObject::invokeMethod(m_worker, "listen", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, ok));
    m_listening = ok;
    return ok;
}

void SplashScreenServer::stop()
{
    if (!m_worker)
        return;
    QMetaObject::invokeMethod(m_worker, "close", Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    m_worker = nullptr;
    m_listening = false;
}

#include "splashscreenserver.moc"
