#include "worker.h"

#include <QStringList>

namespace {
const int workerTypeId = qRegisterMetaType<Worker>("Worker");
}

WorkerStep WorkerStepList::find(const QString& id) const
{
    for (const WorkerStep& s : *this) {
        if (s.id() == id)
            return s;
    }
    return WorkerStep();
}

QString Worker::toDebug() const
{
    QStringList steps;
    for (const WorkerStep& s : m_steps)
        steps << QStringLiteral("%1 \"%2\"").arg(s.id(), s.name());
    return QStringLiteral("Worker %1 \"%2\" [%3]").arg(m_id, m_name, steps.join(QStringLiteral(", ")));
}
