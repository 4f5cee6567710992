#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// Start-up progress of the kiosk as the splash screen program shows it: one
// worker with its steps, each set and then completed. The reporter only
// reports; nothing waits for an answer. Until the start-up progress client
// is part of the program the reporter keeps what it would send, so that the
// start-up can be followed.
class SplashReporter : public QObject
{
    Q_OBJECT

public:
    explicit SplashReporter(QObject* parent = nullptr);

    void registration(const QString& id, const QString& name, const QList<QPair<QString, QString>>& steps, int timeout);
    void setStep(const QString& stepId, int timeout);
    void completeStep(const QString& stepId, bool ok, const QString& text, int timeout);
    void log(const QString& text, int timeout);
    void finish(int timeout);

    QString currentStep() const { return m_current; }
    QStringList completedSteps() const { return m_completed; }
    QStringList failedSteps() const { return m_failed; }
    bool isFinished() const { return m_finished; }
    QString lastLine() const { return m_lastLine; }

private:
    QString m_worker;
    QString m_current;
    QStringList m_completed;
    QStringList m_failed;
    QString m_lastLine;
    bool m_finished = false;
};
