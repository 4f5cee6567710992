#include "qtsingleapplication.h"

#include "singleinstance.h"

#include <QWidget>

// Qt 5 has no QApplication without a GUI: the flag is kept for callers only
// (QtSingleCoreApplication is the console form).
QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool GUIenabled)
    : QApplication(argc, argv)
{
    Q_UNUSED(GUIenabled)
    init(QString());
}

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv)
{
    init(id);
}

QtSingleApplication::~QtSingleApplication() = default;

void QtSingleApplication::init(const QString& id)
{
    m_instance = new SingleInstance(id, this);
    connect(m_instance, &SingleInstance::messageReceived, this, &QtSingleApplication::messageReceived);
    connect(m_instance, &SingleInstance::messageReceived, this, [this] {
        if (m_activateOnMessage)
            activateWindow();
    });
}

bool QtSingleApplication::isRunning() const { return m_instance->isRunning(); }
QString QtSingleApplication::id() const { return m_instance->id(); }

bool QtSingleApplication::sendMessage(const QString& message, int timeout)
{
    return m_instance->sendMessage(message, timeout);
}

void QtSingleApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    m_window = window;
    m_activateOnMessage = activateOnMessage;
}

void QtSingleApplication::activateWindow()
{
    if (!m_window)
        return;
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->activateWindow();
}
