#pragma once

#include <QWidget>

class QTimer;

// Wait screen with a progress bar that can count down.
class AbstractWgtProgress : public QWidget
{
    Q_OBJECT
public:
    enum IconProgressType {
        Find = 0,
        Information = 1,
        Connect = 2
    };
    Q_ENUM(IconProgressType)

    explicit AbstractWgtProgress(QWidget* parent = nullptr);

    // Seconds left of the running count-down; 0 when none runs.
    int secondsLeft() const { return m_left; }
    bool isCounting() const;

public slots:
    virtual void setInformationText(QString text, QString detail, QString cancelText,
                                    bool cancelVisible, bool cancelEnabled) = 0;
    // An IconProgressType value.
    virtual void setIcon(int type) = 0;
    // A busy bar without text or end.
    virtual void setProgressGoogle();
    virtual void setProgressSetting(int minimum, int maximum, int value, bool textVisible,
                                    QString format = QStringLiteral("%p%")) = 0;
    virtual void setProgress(int value, QString detail) = 0;
    // Counts seconds down on the bar, whose text is format with "%t" standing
    // for the seconds left; timeChanged(left) comes every step seconds and
    // timeout() when the count reaches 0.
    virtual void startTimer(int seconds, int step, QString format);
    // Stops the count-down; with resetBar the bar goes back to the busy bar.
    virtual void stopTimer(bool resetBar);
    virtual void updateTranslation() = 0;
    // One tick of the count-down with the seconds left.
    virtual void onTimerChanged(int secondsLeft);

signals:
    void cancelClicked();
    void timeChanged(int secondsLeft);
    void timeout();

private slots:
    void tick();

private:
    QTimer* m_timer;
    int m_total;
    int m_left;
    int m_step;
    QString m_format;
};
