#include "qcommandexecuter.h"

QCommandExecuter::QCommandExecuter(QObject* db, InterfaceBlocker* blocker, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_blocker(blocker)
{
    connect(this, &QCommandExecuter::doWork, this, [this] { ++m_doWorkCount; });
}

void QCommandExecuter::createWorkers()
{
}
