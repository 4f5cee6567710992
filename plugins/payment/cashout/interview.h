#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AbstractForms;
class AbstractWgtPaymentButtons;
class AbstractWgtQuestion;
class BluredProgress;
class QNetworkAccessManager;
class QNetworkReply;

// The short scheme's questionnaire: the number of questions follows from
// the amount by a rules document fetched at every start, and a login gets
// other questions when it comes back the same day (the day's users file).
// The answers are not kept: going on only moves to the next question.
class Interview : public QObject
{
    Q_OBJECT
public:
    struct Question
    {
        int id = 0;
        QString text;
        QStringList answers;
    };

    struct QuestionRule
    {
        double from = 0;
        double to = 0;
        int count = 0;
    };

    // The rules with their smallest and largest count (1 and 10 when empty).
    struct QuestionRules
    {
        QList<QuestionRule> rules;
        int smallest = 1;
        int largest = 10;

        void add(const QuestionRule& rule);
        int countFor(double amount) const;
    };

    explicit Interview(QObject* parent = nullptr);
    ~Interview() override;

    void setForms(AbstractForms* forms);
    QString usersFile() const { return m_usersFile; }
    QList<Question> questions() const { return m_questions; }
    int current() const { return m_current; }

    // The ids given to a login today, from the users file.
    QStringList usedQuestions(const QString& login) const;
    // The rules document as text: its declared encoding, else Latin-1.
    static QString documentText(const QByteArray& body);

public slots:
    void start(QString login, double amount);

signals:
    void logMessage(QString source, QString text);
    void resetDeadTimer(qint32 ms);
    void cancel();
    void complite();

private slots:
    void showTestingForm();
    void prevQuestion();
    void nextQuestion();
    void onTestingFileLoaded(QNetworkReply* reply);
    void onProgressChanged(int seconds);
    void onProgressTimeout();

private:
    void log(const QString& text);
    void saveUsed(const QString& login, const QStringList& used) const;

    AbstractForms* m_forms = nullptr;
    AbstractWgtQuestion* m_questionForm = nullptr;
    AbstractWgtPaymentButtons* m_choiceForm = nullptr;
    BluredProgress* m_progress = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QList<Question> m_questions;
    int m_current = 0;
    bool m_loaded = false;
    QString m_login;
    double m_amount = 0;
    QString m_usersFile;
};
