/*
 * A test skin's screens that act like the fake ones and write down the calls they receive, so a
 * test can compare plain text. Calls pass through recordCall(), which grows one string list
 * property on the screen. The web view gets the core's object again whenever its script window is
 * cleared. Two environment variables let the administrator screens act on their own, by signals
 * sent from the event loop.
 */
#include "testforms.h"

#include <QFile>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>

// A property cannot be changed in place, so the list is read, extended and written back. An unset
// property reads as an empty list, so the first call needs no set-up.
void recordCall(QObject* screen, const QString& name, const QStringList& arguments)
{
    QStringList calls = screen->property("calls").toStringList();
    calls << name + QLatin1Char('(') + arguments.join(QLatin1Char('|')) + QLatin1Char(')');
    screen->setProperty("calls", calls);
}

TestSelect::TestSelect()
    : FakeSelect(0, 8)
    , m_info(new QLabel(this))
{
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    // The cast is unchecked, so everything in groups must be a widget.
    for (QObject* button : qAsConst(groups))
        layout->addWidget(static_cast<QWidget*>(button));
}

void TestSelect::setDispetcherInfo(QString html)
{
    m_info->setText(html);
    recordCall(this, QStringLiteral("setDispetcherInfo"), {html});
}

TestPostCheck::TestPostCheck()
    : m_title(new QLabel(this))
    , m_detail(new QLabel(this))
{
    m_title->setObjectName(QStringLiteral("title"));
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detail->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_detail, 1);
}

void TestPostCheck::setCustomData(QString title, QString iconPath, QString detail)
{
    FakePostCheck::setCustomData(title, iconPath, detail);
    m_title->setText(title);
    m_detail->setText(detail);
    recordCall(this, QStringLiteral("setCustomData"), {title, iconPath, detail});
}

void TestPostCheck::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                      QString middleText, bool middleVisible)
{
    FakePostCheck::setButtonProperty(backText, backVisible, nextText, nextVisible, middleText, middleVisible);
    // For example ("Back", true, "Next", false, "", false) is recorded as
    // "setButtonProperty(Back|shown|Next|hidden||hidden)".
    const auto flag = [](bool b) { return b ? QStringLiteral("shown") : QStringLiteral("hidden"); };
    recordCall(this, QStringLiteral("setButtonProperty"),
               {backText, flag(backVisible), nextText, flag(nextVisible), middleText, flag(middleVisible)});
}

TestAdvert::TestAdvert()
    : m_view(new QWebView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Objects added to the script window are lost when it is cleared for a new page, so they are
    // added again on this signal.
    connect(m_view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &TestAdvert::exposeObject);
}

void TestAdvert::setWebViewHtml(QString url)
{
    FakeAdvert::setWebViewHtml(url);
    // Recorded as "showPage", not under the method's name. The argument is loaded as a local file
    // path.
    recordCall(this, QStringLiteral("showPage"), {url});
    m_view->load(QUrl::fromLocalFile(url));
}

void TestAdvert::setJavaScriptObject(QObject* object)
{
    FakeAdvert::setJavaScriptObject(object);
    // A page already in the view gets the object now, not only after the next clear.
    exposeObject();
}

void TestAdvert::exposeObject()
{
    // Kept by a guarded pointer: a page may delete the object it was given.
    if (QObject* object = javaScriptObject())
        m_view->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("Obj"), object);
}

bool TestForms::setSkin(QString resourceFile)
{
    // The base call comes first because it registers the resource read below; on failure
    // "skinName" becomes empty.
    const bool ok = AbstractForms::setSkin(resourceFile);
    QFile name(QStringLiteral(":/skin/name.txt"));
    setProperty("skinName", ok && name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed() : QString());
    return ok;
}

void TestAdminPass::clearField()
{
    recordCall(this, QStringLiteral("clearField"));
    // Static, so it holds for the process and not for one screen object.
    static bool typed = false;
    const QString password = qEnvironmentVariable("TESTFORMS_PASSWORD");
    if (typed || password.isEmpty())
        return;
    typed = true;
    // The zero timer lets the caller finish before the signal goes out; with this as context, a
    // deleted screen sends nothing.
    QTimer::singleShot(0, this, [this, password] { emit passwordEntered(password); });
}

void TestAdminForm::setAdminName(QString name)
{
    recordCall(this, QStringLiteral("setAdminName"), {name});
    static bool pressed = false;
    const QString button = qEnvironmentVariable("TESTFORMS_MENU");
    if (pressed || button.isEmpty())
        return;
    // Set before the text is looked at, so an unknown button name uses up the single press and
    // emits nothing.
    pressed = true;
    QTimer::singleShot(0, this, [this, button] {
        if (button == QLatin1String("restart"))
            emit restartInterfaceClicked();
        else if (button == QLatin1String("reboot"))
            emit rebootClicked();
    });
}
