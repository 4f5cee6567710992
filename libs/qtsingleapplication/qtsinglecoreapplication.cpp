#include "qtsinglecoreapplication.h"

#include "singleinstance.h"

QtSingleCoreApplication::QtSingleCoreApplication(int& argc, char** argv)
    : QtSingleCoreApplication(QString(), argc, argv)
{
}

QtSingleCoreApplication::QtSingleCoreApplication(const QString& id, int& argc, char** argv)
    : QCoreApplication(argc, argv), m_instance(new SingleInstance(id, this))
{
    connect(m_instance, &SingleInstance::messageReceived, this, &QtSingleCoreApplication::messageReceived);
}

QtSingleCoreApplication::~QtSingleCoreApplication() = default;

bool QtSingleCoreApplication::isRunning() const { return m_instance->isRunning(); }
QString QtSingleCoreApplication::id() const { return m_instance->id(); }

bool QtSingleCoreApplication::sendMessage(const QString& message, int timeout)
{
    return m_instance->sendMessage(message, timeout);
}
