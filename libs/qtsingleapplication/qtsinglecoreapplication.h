#pragma once

#include <QCoreApplication>

class SingleInstance;

// The console form of QtSingleApplication.
class QtSingleCoreApplication : public QCoreApplication
{
    Q_OBJECT
public:
    QtSingleCoreApplication(int& argc, char** argv);
    QtSingleCoreApplication(const QString& id, int& argc, char** argv);
    ~QtSingleCoreApplication() override;

    bool isRunning() const;
    QString id() const;
    bool sendMessage(const QString& message, int timeout = 5000);

signals:
    void messageReceived(const QString& message);

private:
    SingleInstance* m_instance = nullptr;
};
