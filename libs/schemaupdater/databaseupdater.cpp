/*
 * Hands out one shared Logger per name, made on first request, with a mutex guarding the table of
 * loggers.
 */
#include "schemaupdater/databaseupdater.h"

#include <QHash>
#include <QMutex>

namespace DatabaseTools {

Logger* Logger::logger(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, Logger*> loggers; // live as long as the process
    QMutexLocker lock(&mutex);
    Logger*& logger = loggers[name];
    if (!logger)
        logger = new Logger;
    return logger;
}

}
