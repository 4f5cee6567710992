#pragma once

#include <QObject>
#include <QString>

class AbstractForms;
class AbstractWgtQuestion;
class QTimer;

// Turns a question widget into a wait or short question screen and counts
// its seconds: every tick is reported, and the count reaching the minimum
// limit, the maximum limit or the duration (the first that matches).
class BluredProgress : public QObject
{
    Q_OBJECT
public:
    explicit BluredProgress(QObject* parent = nullptr);
    ~BluredProgress() override;

    void setForms(AbstractForms* forms, AbstractWgtQuestion* form);
    int minLimit() const { return m_minLimit; }
    int counter() const { return m_counter; }
    bool isCounting() const;

public slots:
    void initForm(QString text, int icon, QString noText, QString yesText, bool noVisible, bool noEnabled,
                  bool yesVisible, bool yesEnabled);
    void setIntervals(int duration, int minLimit, int maxLimit);
    void startAndShow(bool hideOnFinish);
    void stopCheck();
    void hide();
    void stopAndHide();
    void showWait(QString text, int icon, int duration, int minLimit, int maxLimit, bool hideOnFinish);

signals:
    void timeChanged(int seconds);
    void minLimitFinished();
    void maxLimitFinished();
    void finish();
    void closed();

private slots:
    void onTick();
    void onFinished();

private:
    AbstractWgtQuestion* m_form = nullptr;
    AbstractForms* m_forms = nullptr;
    QTimer* m_timer;
    int m_duration = 0;
    int m_counter = 0;
    int m_minLimit = 0;
    int m_maxLimit = 0;
    bool m_hideOnFinish = false;
    int m_run = 0;
};
