#pragma once

#include <common/ccmsgtype.h>

#include <QObject>
#include <QProcessEnvironment>

// The display of the console user's session through xrandr and xset.
// Every line is of type Debug; tool failures only show in the log.
class MonitorUtl : public QObject
{
    Q_OBJECT
public:
    explicit MonitorUtl(QObject* parent = nullptr);

    // The primary mode of every connected output, output by output.
    void setResolution(int width, int height);
    void disablePowerOffActive();
    void disableScreensaver();
    void monitorOff();
    void monitorOn();

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

private:
    // xset with the session's display; logs what xset answered.
    int xset(const QStringList& arguments);
    QProcessEnvironment sessionEnvironment();
    void log(const QString& text);

    bool m_haveEnvironment = false;
    QProcessEnvironment m_environment;
};
