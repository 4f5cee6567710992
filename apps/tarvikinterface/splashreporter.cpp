#include "splashreporter.h"

SplashReporter::SplashReporter(QObject* parent)
    : QObject(parent)
{
}

void SplashReporter::registration(const QString& id, const QString&, const QList<QPair<QString, QString>>&, int)
{
    m_worker = id;
}

void SplashReporter::setStep(const QString& stepId, int)
{
    m_current = stepId;
}

void SplashReporter::completeStep(const QString& stepId, bool ok, const QString&, int)
{
    (ok ? m_completed : m_failed).append(stepId);
    if (m_current == stepId)
        m_current.clear();
}

void SplashReporter::log(const QString& text, int)
{
    m_lastLine = text;
}

void SplashReporter::finish(int)
{
    m_finished = true;
}
