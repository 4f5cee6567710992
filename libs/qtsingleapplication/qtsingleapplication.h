#pragma once

#include <QApplication>

class SingleInstance;
class QWidget;

// The GUI application of a program that runs once per installation
// (see SingleInstance).
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(int& argc, char** argv, bool GUIenabled = true);
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    bool isRunning() const;
    QString id() const;
    bool sendMessage(const QString& message, int timeout = 5000);

    // The window raised when another instance sends a message.
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_window; }

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString& message);

private:
    void init(const QString& id);

    SingleInstance* m_instance = nullptr;
    QWidget* m_window = nullptr;
    bool m_activateOnMessage = false;
};
