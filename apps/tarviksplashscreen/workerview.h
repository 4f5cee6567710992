#pragma once

#include <ipclink/worker.h>

#include <QHash>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One worker of the splash window: its name and percentage, and a row per step
// with the step's text and its status (waiting, running, done or failed).
class WorkerView : public QWidget
{
    Q_OBJECT
public:
    WorkerView(const Worker& worker, QWidget* parent = nullptr);
    ~WorkerView() override;

    bool setStep(const QString& stepId, QString& error);
    bool completeStep(const QString& stepId, bool isSuccess, const QString& text, QString& error);
    bool finish();

    bool isFinished() const;
    int completedSteps() const;
    int stepCount() const;
    void updateProgress();

    Worker worker() const { return m_worker; }
    int maxWidth() const { return m_maxWidth; }
    // The part of the view the window aligns to the ring's tick lines.
    QWidget* container() const { return m_container; }

    // The record of a step, for the window's tests and grabs.
    QLabel* textLabel(const QString& stepId) const;
    QLabel* statusLabel(const QString& stepId) const;
    QString progressText() const;

private:
    struct StepItem
    {
        WorkerStep step;
        QLabel* textLabel = nullptr;
        QLabel* statusLabel = nullptr;
        bool completed = false;
    };

    QHash<QString, StepItem> m_steps;
    Worker m_worker;
    // No operation limits the width: the window applies it all the same.
    int m_maxWidth = QWIDGETSIZE_MAX;

    QWidget* m_container;
    QLabel* m_lWorkerName;
    QLabel* m_lProgress;
    QVBoxLayout* m_vlSteps;
};
