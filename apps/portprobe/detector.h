#pragma once

#include <devices/abstractdevice.h>
#include <common/ccmsgtype.h>
#include <translator/translator.h>

#include <QList>
#include <QObject>

class DeviceTypeDetector;
class Logger;
class SplashScreenClient;

// The device detector's top object: decides whether to search, searches the
// kinds one after another, reports to the splash screen and the log, ends
// the program.
class Detector : public QObject
{
    Q_OBJECT

public:
    explicit Detector(QObject* parent = nullptr);

    void start(bool force);
    static QString typeKey(int kind);
    // "-force" or "-f" in any letter case among the arguments.
    static bool forceRequested(const QStringList& arguments);

    static constexpr int kSplashMs = 2000;
    static constexpr int kQuitDelayMs = 100;

public slots:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

private slots:
    void logToSplash(QString text);
    void onDeviceTypeDetected(AbstractDevice::DeviceType type, bool found);

private:
    void searchNext();

    Translator m_translator;
    Logger* m_logger = nullptr;
    SplashScreenClient* m_splash = nullptr;
    QList<AbstractDevice::DeviceType> m_plan;
    DeviceTypeDetector* m_typeDetector = nullptr;
};
