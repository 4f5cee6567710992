#include "internetwatcher.h"

InternetWatcher::InternetWatcher(QObject* db, QObject* modem, QObject* watchdog, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_modem(modem)
    , m_watchdog(watchdog)
{
}

bool InternetWatcher::init()
{
    return false;
}

void InternetWatcher::start()
{
}
