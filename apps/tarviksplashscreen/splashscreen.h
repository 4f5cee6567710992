#pragma once

#include <ipclink/worker.h>

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class Logger;
class QLabel;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class WorkerView;

// The full-screen start-up window: a ring with a segment per announced worker,
// the workers' views around it and a percentage in its middle, or the running
// log of what the workers reported. Quits the program once all announced
// workers have finished.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

    void setLogger(Logger* logger);
    void setLogo(const QString& path);
    void setInfo(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // State the tests look at.
    int countWorkers() const { return m_countWorkers; }
    bool isInited() const { return m_inited; }
    bool isSimpleProgress() const { return m_simpleProgress; }
    int progressStep() const { return m_progressStep; }
    QStringList workerOrder() const { return m_workerOrder; }
    WorkerView* view(const QString& workerId) const { return m_workers.value(workerId); }
    int overallProgress() const;
    bool isQuitScheduled() const { return m_quitScheduled; }
    // Silence limit, for tests that cannot wait five minutes.
    void setSilenceLimit(int ms);

    // Start angle and span (degrees) of the ring segment of worker i.
    static void segment(int countWorkers, int i, int* start, int* span);

public slots:
    void initSplash(int countWorkers);
    void showSplash();
    void hideSplash();
    void registerWorker(Worker worker);
    void finish(QString workerId);
    void setStep(QString workerId, QString stepId);
    void completeStep(QString workerId, QString stepId, bool isSuccess, QString text);
    void log(QString workerId, QString text);

private slots:
    void onTbClicked();
    void onHideButtonClicked();
    void onHideTimerTimeout();
    void startSimpleProgress();
    void onSilence();

private:
    void write(const QString& text);
    void screenLine(const QString& workerId, const QString& text);
    void applyViewWidths();
    void checkAllFinished();
    void noteRequest();
    void paintCircle();

    int m_countWorkers = 0;
    bool m_inited = false;
    QHash<QString, WorkerView*> m_workers;
    QStringList m_workerOrder;
    QPointer<Logger> m_logger;
    QTimer* m_hideTimer;
    QTimer* m_progressTimer;
    QTimer* m_silenceTimer;
    int m_progressStep = 0;
    int m_hideClicks = 0;
    bool m_simpleProgress = true;
    bool m_quitScheduled = false;

    QStackedWidget* m_stackedWidget;
    QWidget* m_wCircle;
    QWidget* m_wHead;
    QLabel* m_lLogo;
    QLabel* m_lInfo;
    QWidget* m_wLog;
    QTextEdit* m_textEdit;
    QToolButton* m_bHide;
    QToolButton* m_tb;
};
