#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class WorkerStep
{
public:
    WorkerStep() {}
    WorkerStep(const QString& id, const QString& name) : m_id(id), m_name(name) {}

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    bool isEmpty() const { return m_id.isEmpty(); }
    bool operator==(const WorkerStep& o) const { return m_id == o.m_id && m_name == o.m_name; }

private:
    QString m_id;
    QString m_name;
};

class WorkerStepList : public QList<WorkerStep>
{
public:
    WorkerStepList() {}
    WorkerStepList(const QList<WorkerStep>& other) : QList<WorkerStep>(other) {}
    WorkerStepList(std::initializer_list<WorkerStep> steps) : QList<WorkerStep>(steps) {}

    // The step with that id, or an empty step.
    WorkerStep find(const QString& id) const;
};

// A program that reports its start-up progress to the splash screen.
class Worker
{
public:
    Worker() {}
    Worker(const QString& id, const QString& name, const WorkerStepList& steps = WorkerStepList())
        : m_id(id), m_name(name), m_steps(steps) {}

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    WorkerStepList steps() const { return m_steps; }
    QString toDebug() const;
    bool operator==(const Worker& o) const { return m_id == o.m_id && m_name == o.m_name && m_steps == o.m_steps; }

private:
    QString m_id;
    QString m_name;
    WorkerStepList m_steps;
};

Q_DECLARE_METATYPE(Worker)
