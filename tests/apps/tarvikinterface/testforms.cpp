#include "testforms.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebView>

void recordCall(QObject* screen, const QString& name, const QStringList& arguments)
{
    QStringList calls = screen->property("calls").toStringList();
    calls << name + QLatin1Char('(') + arguments.join(QLatin1Char('|')) + QLatin1Char(')');
    screen->setProperty("calls", calls);
}

namespace {

template<class T>
T* registered(AbstractForms* forms, T* screen, const char* name)
{
    screen->setObjectName(QLatin1String(name));
    forms->addWidget(screen);
    return screen;
}

} // namespace

TestNoWorkForm::TestNoWorkForm(QWidget* parent)
    : AbstractNoWorkForm(parent)
    , m_message(new QLabel(this))
    , m_state(new QLabel(this))
{
    setObjectName(QStringLiteral("noWorkForm"));
    m_message->setObjectName(QStringLiteral("message"));
    m_state->setObjectName(QStringLiteral("state"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_state);
}

void TestNoWorkForm::setMessage(QString text, bool isError)
{
    m_message->setText(text);
    m_message->setProperty("error", isError);
}

void TestNoWorkForm::setTextState(QString text)
{
    m_state->setText(text);
}

void TestNoWorkForm::setInfo(QString version, QString build, QString, QString, QString, QString, QString, QString)
{
    setProperty("version", QStringLiteral("%1.%2").arg(version, build));
}

TestWgtSelect::TestWgtSelect(QWidget* parent)
    : AbstractWgtSelect(parent)
    , m_info(new QLabel(this))
{
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_info);
    QList<QObject*> groups;
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(this);
        layout->addWidget(button);
        groups << button;
    }
    setMapping({}, groups);
}

void TestWgtSelect::setDispetcherInfo(QString html)
{
    m_info->setText(html);
    recordCall(this, QStringLiteral("setDispetcherInfo"), {html});
}

TestWgtProviderGroup::TestWgtProviderGroup(QWidget* parent)
    : AbstractWgtProviderGroup(parent)
{
    QList<QObject*> buttons;
    for (int i = 0; i < 8; ++i)
        buttons << new QPushButton(this);
    setMapping(buttons);
}

void TestWgtPaymentText::setKeyboards(QString iniPath, QStringList languages)
{
    recordCall(this, QStringLiteral("setKeyboards"), {iniPath, languages.join(QLatin1Char(','))});
}

TestWgtPostCheck::TestWgtPostCheck(QWidget* parent)
    : AbstractWgtPostCheck(parent)
    , m_title(new QLabel(this))
    , m_detail(new QLabel(this))
{
    m_title->setObjectName(QStringLiteral("title"));
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detail->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_detail, 1);
}

void TestWgtPostCheck::setCustomData(QString title, QString iconPath, QString detail)
{
    m_title->setText(title);
    m_detail->setText(detail);
    recordCall(this, QStringLiteral("setCustomData"), {title, iconPath, detail});
}

void TestWgtPostCheck::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                         QString middleText, bool middleVisible)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("shown") : QStringLiteral("hidden"); };
    recordCall(this, QStringLiteral("setButtonProperty"),
               {backText, flag(backVisible), nextText, flag(nextVisible), middleText, flag(middleVisible)});
}

TestWgtMainForm::TestWgtMainForm(QWidget* parent)
    : AbstractWgtMainForm(parent)
    , m_layout(new QVBoxLayout(this))
{
}

void TestWgtMainForm::setContentWidget(QWidget* widget)
{
    if (m_content == widget)
        return;
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
    }
    m_content = widget;
    widget->setParent(this);
    m_layout->addWidget(widget);
}

TestMainForm::TestMainForm(QWidget* parent)
    : AbstractMainForm(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void TestMainForm::setMainWidget(QWidget* widget)
{
    if (m_main == widget)
        return;
    if (m_main)
        m_layout->removeWidget(m_main);
    m_main = widget;
    widget->setParent(this);
    m_layout->addWidget(widget);
}

void TestProviderSearchForm::setKeyboards(QString iniPath, QStringList languages)
{
    recordCall(this, QStringLiteral("setKeyboards"), {iniPath, languages.join(QLatin1Char(','))});
}

TestWgtAdvertForm::TestWgtAdvertForm(QWidget* parent)
    : AbstractWgtAdvertForm(parent)
    , m_view(new QWebView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &TestWgtAdvertForm::exposeObject);
}

void TestWgtAdvertForm::setWebViewHtml(QString url)
{
    recordCall(this, QStringLiteral("showPage"), {url});
    m_view->load(QUrl::fromLocalFile(url));
}

void TestWgtAdvertForm::setJavaScriptObject(QObject* object)
{
    AbstractWgtAdvertForm::setJavaScriptObject(object);
    exposeObject();
}

void TestWgtAdvertForm::exposeObject()
{
    // Kept by a guarded pointer: a page may delete the object it was given.
    if (QObject* object = javaScriptObject())
        m_view->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("Obj"), object);
}

bool TestForms::setSkin(QString resourceFile)
{
    const bool ok = AbstractForms::setSkin(resourceFile);
    QFile name(QStringLiteral(":/skin/name.txt"));
    setProperty("skinName", ok && name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed() : QString());
    return ok;
}

AbstractNoWorkForm* TestForms::createNoWorkForm() { return registered(this, new TestNoWorkForm, "noWorkForm"); }
AbstractWgtSelect* TestForms::createWgtSelect() { return registered(this, new TestWgtSelect, "select"); }
AbstractWgtProviderGroup* TestForms::createWgtProviderGroup() { return registered(this, new TestWgtProviderGroup, "providerGroup"); }
AbstractWgtPaymentNumber* TestForms::createWgtPaymentNumber() { return registered(this, new TestWgtPaymentNumber, "paymentNumber"); }
AbstractWgtPaymentText* TestForms::createWgtPaymentText() { return registered(this, new TestWgtPaymentText, "paymentText"); }
AbstractWgtPostCheck* TestForms::createWgtPostCheck() { return registered(this, new TestWgtPostCheck, "postCheck"); }
AbstractWgtTarvik* TestForms::createWgtTarvik() { return registered(this, new TestWgtTarvik, "cashIn"); }
AbstractWgtComplete* TestForms::createWgtComplete() { return registered(this, new TestWgtComplete, "complete"); }
AbstractWgtMainForm* TestForms::createWgtMainForm() { return registered(this, new TestWgtMainForm, "startPage"); }
AbstractMainForm* TestForms::createMainForm() { return registered(this, new TestMainForm, "mainForm"); }
AbstractAdminForm* TestForms::createAdminForm() { return registered(this, new TestAdminForm, "adminForm"); }
AbstractAdminPassForm* TestForms::createAdminPassForm() { return registered(this, new TestAdminPassForm, "adminPassForm"); }
AbstractProviderSearchForm* TestForms::createProviderSearchForm() { return registered(this, new TestProviderSearchForm, "search"); }
AbstractWgtAdvertForm* TestForms::createWgtAdvertFrom() { return registered(this, new TestWgtAdvertForm, "advert"); }
AbstractWgtOffer* TestForms::createWgtOffer() { return registered(this, new TestWgtOffer, "offer"); }
