/*
 * Puts a short questionnaire to the customer, with questions loaded as XML from a server. start
 * sends the request and shows a wait screen; onTestingFileLoaded picks as many questions as the
 * rules ask for the amount, preferring those this login has not had yet according to the day's
 * file. The first tick after that, once the minimum wait is over, opens the first question, and
 * nextQuestion and prevQuestion then move m_current through the list. The dialogue ends with
 * complite after the last question, or with cancel. setForms has to be called before start.
 */
#include "interview.h"
#include "bluredprogress.h"
#include "c6mask.h"
#include "cashoutconstants.h"

#include <common/applicationpaths.h>
#include <common/field.h>
#include <common/settings.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtquestion.h>

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QTextCodec>

namespace {
const char Source[] = "Cashout payment plugin (Interview)";

// Searches at any depth below root, not only among its children. Without a match the result is a
// null element, which the callers test for.
QDomElement firstBelow(const QDomElement& root, const QString& name)
{
    const QDomNodeList list = root.elementsByTagName(name);
    return list.isEmpty() ? QDomElement() : list.at(0).toElement();
}
}

void Interview::QuestionRules::add(const QuestionRule& rule)
{
    if (rules.isEmpty()) {
        // The first rule sets both bounds, so their earlier values never mix in. Counts 3, 1 and 5
        // end as smallest 1 and largest 5.
        smallest = largest = rule.count;
    } else {
        smallest = qMin(smallest, rule.count);
        largest = qMax(largest, rule.count);
    }
    rules << rule;
}

// An amount of exactly 0 takes the smallest count. Otherwise the first matching rule in document
// order wins, with both ends of its range included, and an amount outside all ranges takes the
// largest count. With 0 to 1000 asking 2 and 1000 to 5000 asking 3, an amount of 1000 gives 2,
// while 3000 and 9000 both give 3.
int Interview::QuestionRules::countFor(double amount) const
{
    if (amount == 0)
        return smallest;
    for (const QuestionRule& r : rules)
        if (r.from <= amount && amount <= r.to)
            return r.count;
    return largest;
}

Interview::Interview(QObject* parent)
    : QObject(parent)
{
    // Outside a kiosk (a developer's bench) there is no shared folder: the
    // questions asked are then kept nowhere.
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    // m_usersFile stays empty then, which usedQuestions and saveUsed take as having no store.
    if (!paths)
        return;
    const QString folder = paths->sharedPath() + QLatin1String(CashoutConstants::InterviewFolder);
    QDir().mkpath(folder);
    const QString name = QStringLiteral("users_") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                         + QStringLiteral(".conf");
    // Files of other days are deleted, so a customer's list of used questions starts afresh with a
    // new day's file. The date is read once, here, and the object keeps that file name for its
    // whole life.
    QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.conf")}, QDir::Files))
        if (file.toLower() != name)
            dir.remove(file);
    m_usersFile = folder + QLatin1Char('/') + name;
}

Interview::~Interview()
{
    // The widgets are null if setForms was never called; otherwise each leaves m_forms before it
    // is deleted.
    for (QWidget* w : {static_cast<QWidget*>(m_questionForm), static_cast<QWidget*>(m_choiceForm)}) {
        if (!w)
            continue;
        if (m_forms)
            m_forms->removeWidget(w);
        delete w;
    }
}

void Interview::setForms(AbstractForms* forms)
{
    m_forms = forms;
    m_questionForm = forms->createWgtQuestion();
    m_choiceForm = forms->createWgtPaymentButtons();
    m_progress = new BluredProgress(this);
    // The wait screen is given m_questionForm, so a noClicked from that form during a wait goes
    // straight out as cancel.
    m_progress->setForms(forms, m_questionForm);
    connect(m_questionForm, &AbstractWgtQuestion::noClicked, this, &Interview::cancel);
    connect(m_choiceForm, &AbstractWgtPaymentButtons::backClicked, this, &Interview::prevQuestion);
    connect(m_choiceForm, &AbstractWgtPaymentButtons::nextClicked, this, &Interview::nextQuestion);
    connect(m_progress, &BluredProgress::timeChanged, this, &Interview::onProgressChanged);
    connect(m_progress, &BluredProgress::finish, this, &Interview::onProgressTimeout);
}

void Interview::log(const QString& text)
{
    emit logMessage(QLatin1String(Source), text);
}

void Interview::start(QString login, double amount)
{
    log(QStringLiteral("Send load questions request"));
    m_login = login;
    m_amount = amount;
    // Created at the first start and kept for later ones, so that finished is connected once and
    // each reply is parsed once.
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::finished, this, &Interview::onTestingFileLoaded);
    }
    m_loaded = false;
    // Emptied at once, because onProgressTimeout takes an empty list to mean that the load brought
    // nothing, and cancels.
    m_questions.clear();
    m_current = 0;
    QString host = Settings::instance()->getValue<Setting::uri>(Setting::uri::cashoutQuestionsServer).toString();
    // QuestionsPath begins with a slash, so those at the end of the setting are cut off. A setting
    // without a scheme is taken as plain HTTP.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (!host.contains(QStringLiteral("://")))
        host = QStringLiteral("http://") + host;
    m_network->get(QNetworkRequest(QUrl(host + QLatin1String(CashoutConstants::QuestionsPath))));
    m_progress->showWait(tr("Please wait."), AbstractWgtQuestion::Wait, 120, 1, 0, false);
    emit resetDeadTimer(120000);
}

// Decodes the body itself, so that the XML parser gets text and not bytes. Anything from the first
// zero byte on is cut off. The encoding named in the XML declaration is used if Qt has a codec for
// it; with no declaration or an unknown name the bytes are read as Latin-1.
QString Interview::documentText(const QByteArray& body)
{
    QByteArray bytes = body;
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    static const QRegularExpression declared(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // Latin-1 maps every byte to one character, so the search for the declaration works before the
    // encoding is known.
    const QRegularExpressionMatch m = declared.match(QString::fromLatin1(bytes.left(200)));
    if (m.hasMatch()) {
        if (QTextCodec* codec = QTextCodec::codecForName(m.captured(1).toLatin1()))
            return codec->toUnicode(bytes);
    }
    return QString::fromLatin1(bytes);
}

void Interview::onTestingFileLoaded(QNetworkReply* reply)
{
    // Set before parsing, so that an empty or malformed body, which returns early below, still
    // counts as loaded: the next suitable tick finds no questions and cancels without waiting for
    // the timeout.
    m_loaded = true;
    log(QStringLiteral("Questions is loaded. Start parse"));
    const QByteArray body = reply->readAll();
    // The reply is still emitting its signal here, so it may only be deleted later, from the event
    // loop.
    reply->deleteLater();
    m_questions.clear();

    QDomDocument doc;
    if (!doc.setContent(documentText(body)))
        return;
    const QDomElement root = doc.documentElement();

    QuestionRules rules;
    const QDomElement rulesElement = firstBelow(root, QStringLiteral("rules"));
    if (!rulesElement.isNull()) {
        const QDomNodeList list = rulesElement.elementsByTagName(QStringLiteral("rule"));
        for (int i = 0; i < list.size(); ++i) {
            const QDomElement e = list.at(i).toElement();
            QuestionRule r;
            // A missing or unreadable limit becomes 0. A rule without "to" therefore matches no
            // positive amount, yet its count still goes into smallest and largest.
            r.from = e.attribute(QStringLiteral("from"), QStringLiteral("0")).toDouble();
            r.to = e.attribute(QStringLiteral("to"), QStringLiteral("0")).toDouble();
            r.count = e.text().trimmed().toInt();
            rules.add(r);
        }
    }
    const int needed = rules.countFor(m_amount);
    log(QStringLiteral("For %1 need %2 question").arg(QString::number(m_amount, 'g')).arg(needed));
    QStringList used = usedQuestions(m_login);
    log(QStringLiteral("For %1 have question: %2").arg(C6Mask::tail(m_login), used.join(QLatin1Char(','))));

    QList<Question> all;
    const QDomElement questionsElement = firstBelow(root, QStringLiteral("questions"));
    if (!questionsElement.isNull()) {
        const QDomNodeList list = questionsElement.elementsByTagName(QStringLiteral("question"));
        for (int i = 0; i < list.size(); ++i) {
            const QDomElement e = list.at(i).toElement();
            Question q;
            bool ok = false;
            q.id = e.attribute(QStringLiteral("id")).toInt(&ok);
            if (!e.hasAttribute(QStringLiteral("id")) || !ok)
                q.id = m_questions.size() + 1;
            q.text = e.attribute(QStringLiteral("text"));
            for (QDomElement a = e.firstChildElement(); !a.isNull(); a = a.nextSiblingElement())
                q.answers << a.text();
            // Takes unused questions in document order until there are enough.
            if (m_questions.size() < needed && !used.contains(QString::number(q.id)))
                m_questions << q;
            // The complete list is kept for the refill below, used questions included.
            all << q;
        }
    }
    log(QStringLiteral("Questions pasred: %1 question is recognized.").arg(all.size()));
    // Too few new questions: those from the start of the document again.
    while (m_questions.size() < needed && !all.isEmpty())
        m_questions << all.takeFirst();

    // Refilled questions are in the used list already, hence the removal of duplicates. With
    // questions 1, 2 and 3, of which 1 and 2 are used, and two needed, 3 is picked, then 1 again,
    // and "1,2,3" is saved.
    for (const Question& q : m_questions)
        used << QString::number(q.id);
    used.removeDuplicates();
    log(QStringLiteral("Save new question list: %1").arg(used.join(QLatin1Char(','))));
    // Saved before the first question is shown, so an interview that is cancelled uses up its
    // questions too.
    saveUsed(m_login, used);
}

QStringList Interview::usedQuestions(const QString& login) const
{
    if (m_usersFile.isEmpty())
        return QStringList();
    QSettings file(m_usersFile, QSettings::IniFormat);
    const int n = file.beginReadArray(QStringLiteral("users"));
    QStringList used;
    for (int i = 0; i < n; ++i) {
        file.setArrayIndex(i);
        if (file.value(QStringLiteral("user")).toString() == login) {
            const QString numbers = file.value(QStringLiteral("numbers")).toString();
            // Splitting an empty string gives a list with one empty entry, so that case is cleared
            // to a truly empty list.
            used = numbers.split(QLatin1Char(','));
            if (numbers.isEmpty())
                used.clear();
            // Leaves the loop rather than the method, because endArray has to close the array that
            // was opened.
            break;
        }
    }
    file.endArray();
    return used;
}

void Interview::saveUsed(const QString& login, const QStringList& used) const
{
    if (m_usersFile.isEmpty())
        return;
    QSettings file(m_usersFile, QSettings::IniFormat);
    const int n = file.beginReadArray(QStringLiteral("users"));
    // Stays at n, one past the last entry, unless the login is found, so a new login is appended.
    int index = n;
    for (int i = 0; i < n; ++i) {
        file.setArrayIndex(i);
        if (file.value(QStringLiteral("user")).toString() == login) {
            index = i;
            break;
        }
    }
    file.endArray();
    // The size is given explicitly, since QSettings would otherwise derive it from the index
    // written and cut off later users. With three users, rewriting index 1 keeps size 3, and a new
    // user at index 3 makes it 4.
    file.beginWriteArray(QStringLiteral("users"), qMax(n, index + 1));
    file.setArrayIndex(index);
    file.setValue(QStringLiteral("user"), login);
    file.setValue(QStringLiteral("numbers"), used.join(QLatin1Char(',')));
    file.endArray();
    file.sync();
}

void Interview::onProgressChanged(int seconds)
{
    if (!m_loaded || seconds < m_progress->minLimit())
        return;
    // Cleared so that the load is acted on once: the screens between questions use the same
    // m_progress, and their ticks must not start the interview over.
    m_loaded = false;
    m_progress->stopAndHide();
    if (m_questions.isEmpty()) {
        log(QStringLiteral("Questions is empty. Exit from interview."));
        emit cancel();
        return;
    }
    log(QStringLiteral("Show testing form"));
    // m_current is the number of the question shown, counted from 1, with 0 meaning before the
    // first; nextQuestion raises it to 1.
    m_current = 0;
    nextQuestion();
}

// The first question is shown directly, later ones after a brief wait screen whose end shows them
// through onProgressTimeout. With three questions, Next on the third finds m_current at 3 and
// emits complite.
void Interview::nextQuestion()
{
    if (m_current < m_questions.size()) {
        log(QStringLiteral("Question %1/%2 is answered. Goto next question.").arg(m_current).arg(m_questions.size()));
        ++m_current;
        if (m_current == 1)
            showTestingForm();
        else
            m_progress->showWait(tr("Next question"), AbstractWgtQuestion::Wait, 1, 0, 0, false);
        return;
    }
    emit complite();
}

void Interview::prevQuestion()
{
    // There is nothing before the first question, so Back there leaves the interview.
    if (m_current < 2) {
        emit cancel();
        return;
    }
    log(QStringLiteral("Question %1/%2. Goto previous quetion.").arg(m_current).arg(m_questions.size()));
    --m_current;
    m_progress->showWait(tr("Previous question"), AbstractWgtQuestion::Wait, 1, 0, 0, false);
}

// Ends two kinds of wait: a load that brought no questions cancels, while the pause between two
// questions shows the one m_current already points to.
void Interview::onProgressTimeout()
{
    m_progress->stopAndHide();
    if (m_questions.isEmpty())
        emit cancel();
    else
        showTestingForm();
}

void Interview::showTestingForm()
{
    log(QStringLiteral("Show testing form for question %1/%2").arg(m_current).arg(m_questions.size()));
    // Numbers start at 1 and the list at 0. value() gives a default Question for an index out of
    // range, where at() would assert.
    const Question q = m_questions.value(m_current - 1);
    Field field;
    field.caption = q.text;
    // An answer's key is the character whose code is its index, not the digit: the first has code
    // 0, the second code 1.
    for (int i = 0; i < q.answers.size(); ++i)
        field.values << VarValue(QString(QChar(i)), q.answers.at(i));
    m_choiceForm->setPaymentField(field, 0, 0, false);
    m_forms->setAndShowCentralWidget(m_choiceForm);
    // Each showing gives the customer a full minute for the question.
    emit resetDeadTimer(60000);
}
