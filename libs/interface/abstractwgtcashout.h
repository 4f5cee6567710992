#pragma once

#include <QWidget>

class QTimer;

// Dispense screen of a cash-out: what is to be paid out, what came out, and a
// message with an optional count-down that goes on by itself.
class AbstractWgtCashout : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtCashout(QWidget* parent = nullptr);

    double amount() const { return m_amount; }
    double dispensed() const { return m_dispensed; }

    virtual void init(QString nextText, bool nextEnabled, double amount, int currencyId);
    // Notes worth sum came out; complete also enables Next.
    virtual void dispense(double sum, bool complete);
    // Shows the message; with ms above 0 Next counts the seconds down and is
    // pressed by itself at the end.
    virtual void showMessage(QString text, bool nextEnabled, int ms);

public slots:
    virtual void setNextEnabled(bool enabled) = 0;
    virtual void setNextButtonText(QString text) = 0;
    virtual void setInfo(QString safeText, QString purseText, bool showMessageFrame) = 0;
    virtual void initText() = 0;
    virtual void setText(QString text) = 0;
    virtual void onTimer(int secondsLeft) = 0;
    virtual void updateTranslation() = 0;

    void onNextClicked();

signals:
    void nextClicked();

private slots:
    void tick();

private:
    void showAmounts();

    QTimer* m_timer;
    double m_amount;
    double m_dispensed;
    int m_currencyId;
    int m_left;
    bool m_messageShown;
};
