#pragma once

#include <common/field.h>

#include <QObject>
#include <QString>

class AbstractForms;
class AbstractWgtPaymentNumber;
class AbstractWgtQuestion;
class BluredProgress;
class C6OpenApi;
class QTimer;

// Opens the customer's wallet session with a one-time password: asks the
// service to send one, lets the customer type it (and ask again after a
// minute, three sends in all), opens the session and hands its token on.
// A failed request ends on an error screen whose Back leaves the step.
class EnterOPTProcess : public QObject
{
    Q_OBJECT
public:
    explicit EnterOPTProcess(QObject* parent = nullptr);
    ~EnterOPTProcess() override;

    void init(AbstractForms* forms, C6OpenApi* api);
    int step() const { return m_step; }
    int attemptsLeft() const { return m_attemptsLeft; }
    BluredProgress* progress() const { return m_progress; }

public slots:
    void start(QString login, bool shortScheme);

signals:
    void logMessage(QString source, QString text);
    void resetDeadTimer(qint32 ms);
    void complite(QString sessionToken);
    void cancel();

private slots:
    void showProgressForm(QString text, int seconds = 120);
    void showQuestionForm(QString text, QString noText, QString yesText, bool yesOn);
    void showAttemptButton();
    void onOTPChanged(Field field);
    void onNext();
    void onNewAttemptOPT();
    void onTimeoutBack();
    void onProgressChanged(int seconds);
    void onProgressTimeout();
    void onOtpComplite(bool ok, QString error);
    void onSessionOpened(QString token, QString userId, bool ok, QString error);

private:
    void runStep(int step);
    void log(const QString& text);

    int m_step = 0;
    AbstractForms* m_forms = nullptr;
    C6OpenApi* m_api = nullptr;
    AbstractWgtPaymentNumber* m_numberForm = nullptr;
    AbstractWgtQuestion* m_questionForm = nullptr;
    BluredProgress* m_progress = nullptr;
    Field m_passwordField;
    QString m_login;
    QString m_password;
    QTimer* m_attemptTimer = nullptr;
    bool m_shortScheme = false;
    int m_attemptsLeft = 0;
    bool m_answerReady = false;
    bool m_errorShown = false;
    QString m_sessionToken;
};
