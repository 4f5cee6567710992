// showcase.plugin as the kiosk loads it: the root object's answers, its
// factories, the fonts, the dialog backdrop by pixel probes, and freeing
// every screen once when the root goes.
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>

#include <common/pluginsinterface.h>
#include <moduleloader/moduleloader.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString pluginFile = QStringLiteral("forms/showcase.plugin.dll");

// A page in two halves, red and blue, to probe the snapshot by.
class Pattern : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

// Counts events of one type as they arrive.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == m_type;
        return false;
    }

private:
    QEvent::Type m_type;
};

QImage grabOf(QWidget* w)
{
    return w->grab().toImage();
}

}

class TestPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rootObject();
    void factories();
    void encashmentSheet();
    void backdropProbes();
    void oneGrabPerRunOfDialogs();
    void centralRequestForADialog();
    void otherWidgetsUntouched();
    void resourcesAfterUnregister();
    void deletingFreesEveryScreenOnce();

private:
    QWidget* showPattern();

    TempAppRoot m_root;
    QString m_name;
    AbstractForms* m_forms = nullptr;
    Pattern* m_pattern = nullptr;
};

void TestPlugin::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Another face first: the skin's still gives the application font.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) == 0);
    m_name = ModuleLoader::instance()->loadPluginFile(pluginFile);
    m_forms = qobject_cast<AbstractForms*>(ModuleLoader::instance()->rootObject(m_name));
    QVERIFY2(m_forms, qPrintable(m_name));
    QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
    m_forms->init();
}

void TestPlugin::rootObject()
{
    auto* plugin = dynamic_cast<PluginsInterface*>(m_forms);
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), 22);
    QCOMPARE(plugin->pluginInfo(), QStringLiteral("NotImplement"));
    QCOMPARE(m_forms->skinOption(), 1);
    QCOMPARE(QString::fromLatin1(m_forms->metaObject()->className()), QStringLiteral("FormsShowcase"));
    for (const char* name : {"FormsShowcase", "PluginsInterface", "Vorny.PluginsInterface/2.0"})
        QVERIFY2(m_forms->qt_metacast(name), name);
    QCOMPARE(static_cast<PluginsInterface*>(m_forms->qt_metacast("PluginsInterface")), plugin);
    QVERIFY(m_forms->metaObject()->indexOfSlot("setAndShowCentralWidget(QWidget*)") >= 0);
    QVERIFY(m_forms->metaObject()->indexOfSlot("showWidgetFullScreen(QWidget*)") >= 0);
    for (const QString& path : {QStringLiteral("showcase_main_default.rcc"), QStringLiteral(":/icons/ok.png"),
                                QString()})
        QVERIFY(!m_forms->isOwnResourceFile(path));
    QCOMPARE(QFontDatabase::applicationFontFamilies(1), QStringList{QStringLiteral("Roboto")});
}

void TestPlugin::factories()
{
    const QList<QWidget*> kept = m_forms->widgets();
    QCOMPARE(kept.size(), 25);
    const QList<QWidget*> frameless = {m_forms->mainForm, m_forms->noWorkForm, m_forms->adminForm,
                                       m_forms->adminInfoForm, m_forms->paySearchForm, m_forms->adminPassForm,
                                       m_forms->newEncashmentForm, m_forms->providerSearchForm,
                                       m_forms->settingsForm, m_forms->logsForm, m_forms->wgtOffer};
    for (QWidget* w : kept) {
        QVERIFY(!w->parentWidget() || w == m_forms->wgtMainForm);
        QCOMPARE(bool(w->windowFlags() & Qt::FramelessWindowHint), frameless.contains(w));
    }
    // The factories' keyboards: English from the layouts file; the number pad's wide zero.
    for (QWidget* w : QList<QWidget*>{m_forms->wgtPaymentText, m_forms->paySearchForm, m_forms->settingsForm}) {
        auto* keyboard = w->findChild<AbstractKeyboard*>();
        QVERIFY(keyboard);
        QCOMPARE(keyboard->currentLang(), QStringLiteral("EN"));
    }
    // The settings editor is the skin's own, on its designer form.
    for (const char* name : {"bCheckConnection", "lwCollectors", "pbBack", "pbNext"})
        QVERIFY2(static_cast<QWidget*>(m_forms->settingsForm)->findChild<QWidget*>(QLatin1String(name)), name);
    auto* pad = static_cast<QWidget*>(m_forms->wgtPaymentNumber)->findChild<AbstractKeyboard*>();
    QVERIFY(pad);
    QCOMPARE(pad->keyboardType(), 3);
    // Each call a new registered screen; the keyboard is the caller's.
    AbstractWgtQuestion* extra = m_forms->createWgtQuestion();
    QVERIFY(extra != m_forms->wgtQuestion && m_forms->widgets().contains(extra));
    delete extra;
    AbstractKeyboard* keyboard = m_forms->createKeyboard(1);
    QVERIFY(!m_forms->widgets().contains(keyboard));
    delete keyboard;
}

void TestPlugin::encashmentSheet()
{
    const QString sheet = static_cast<QWidget*>(m_forms->newEncashmentForm)->styleSheet();
    QFile file(QStringLiteral(":/stylesheet/encashment_style.qs"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(sheet, QString::fromUtf8(file.readAll()));
    QVERIFY(sheet.contains(QStringLiteral("font-family: \"Roboto\"")));
    // Parsed whole: a broken sheet warns when the form polishes.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    auto* form = static_cast<QWidget*>(m_forms->newEncashmentForm);
    form->ensurePolished();
    form->grab();
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.filter(QStringLiteral("style"), Qt::CaseInsensitive).isEmpty(), qPrintable(warnings.join('\n')));
}

QWidget* TestPlugin::showPattern()
{
    if (!m_pattern)
        m_pattern = new Pattern;
    m_forms->setAndShowCentralWidget(m_pattern);
    return m_pattern;
}

void TestPlugin::backdropProbes()
{
    showPattern();
    QWidget* main = m_forms->mainForm;
    QVERIFY(main->isVisible());
    const QRect inMain(m_pattern->mapTo(main, QPoint(0, 0)), m_pattern->size());
    // The window as the snapshot caught it (the offscreen screen may shrink
    // it once it is hidden).
    const QSize grabbed = main->size();

    QWidget* question = m_forms->wgtQuestion;
    m_forms->showWidgetFullScreen(question);
    QVERIFY(question->isVisible());
    QVERIFY(!main->isVisible());
    // The snapshot is scaled into the dialog's whole rectangle.
    const QImage shot = grabOf(question);
    const double sx = double(shot.width()) / grabbed.width(), sy = double(shot.height()) / grabbed.height();
    // The pattern's seam and the middle of each half within the window, in the shot.
    const int seamX = inMain.left() + m_pattern->width() / 2;
    const int rightEnd = qMin(inMain.right(), grabbed.width() - 1);
    const int y = qRound((inMain.top() + 60) * sy);
    auto at = [&](int x) { return shot.pixelColor(qRound(x * sx), y); };

    // The darkened snapshot: red and blue at 120/255 black, mixed at the seam by the blur.
    const QColor red = at((inMain.left() + seamX) / 2);
    const QColor blue = at((seamX + rightEnd) / 2);
    QVERIFY2(qAbs(red.red() - 135) <= 6 && red.blue() <= 6, qPrintable(red.name()));
    QVERIFY2(qAbs(blue.blue() - 135) <= 6 && blue.red() <= 6, qPrintable(blue.name()));
    const QColor seam = at(seamX);
    QVERIFY2(seam.red() > 20 && seam.blue() > 20, qPrintable(seam.name()));
    // The one-pixel outline in the widget's foreground colour.
    QCOMPARE(shot.pixelColor(0, shot.height() / 2), question->palette().color(QPalette::WindowText));
    // The main window itself is never shown blurred: only the snapshot is.
    QVERIFY(!main->graphicsEffect());
    showPattern();
    const QImage plain = grabOf(main);
    const QPoint edge = m_pattern->mapTo(main, QPoint(m_pattern->width() / 2, 60));
    QCOMPARE(plain.pixelColor(edge - QPoint(1, 0)), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(edge), QColor(Qt::blue));
    QVERIFY(!plain.hasAlphaChannel() || plain.pixelColor(5, 5).alpha() == 255);
}

void TestPlugin::oneGrabPerRunOfDialogs()
{
    // A grab paints the main window once; showing dialogs over the same
    // snapshot paints it no more.
    QWidget* main = m_forms->mainForm;
    EventCounter paints(QEvent::Paint);
    main->installEventFilter(&paints);
    showPattern();
    QCoreApplication::processEvents();
    paints.count = 0;
    m_forms->showWidgetFullScreen(m_forms->wgtQuestion);
    m_forms->showWidgetFullScreen(m_forms->wgtProgress);
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 1);
    // The start page in between: the next dialog grabs again.
    showPattern();
    QCoreApplication::processEvents();
    paints.count = 0;
    m_forms->showWidgetFullScreen(m_forms->wgtProgress);
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 1);
    main->removeEventFilter(&paints);
}

void TestPlugin::centralRequestForADialog()
{
    showPattern();
    QWidget* central = m_forms->mainForm->mainWidget();
    QWidget* complete = m_forms->wgtComplete;
    m_forms->setAndShowCentralWidget(complete);
    QVERIFY(complete->isVisible());
    QVERIFY(complete->isWindow());
    QVERIFY(complete->windowState() & Qt::WindowFullScreen);
    QCOMPARE(m_forms->mainForm->mainWidget(), central);
    QCOMPARE(m_forms->getCurrentWidget(), complete);
}

void TestPlugin::otherWidgetsUntouched()
{
    // A page outside the backdrop paints as it is: no darkening.
    showPattern();
    const QImage page = grabOf(m_pattern);
    QCOMPARE(page.pixelColor(10, 10), QColor(Qt::red));
    // Other events of a registered widget reach it.
    EventCounter counter(QEvent::Resize);
    QWidget* change = m_forms->wgtChangeProvider;
    change->installEventFilter(&counter);
    QResizeEvent resize(QSize(100, 100), change->size());
    QCoreApplication::sendEvent(change, &resize);
    QCOMPARE(counter.count, 1);
    change->removeEventFilter(&counter);
}

void TestPlugin::resourcesAfterUnregister()
{
    m_forms->unregisterResources();
    for (const char* gone : {":/icons/ok.png", ":/keyboard.ini", ":/languages/forms_ru.qm", ":/logos/no_picture.png"})
        QVERIFY2(!QFile::exists(QLatin1String(gone)), gone);
    for (const char* kept : {":/fonts/Roboto-Regular.ttf", ":/stylesheet/encashment_style.qs",
                             ":/keyboard/keyboard_number.ui"})
        QVERIFY2(QFile::exists(QLatin1String(kept)), kept);
}

void TestPlugin::deletingFreesEveryScreenOnce()
{
    // After screen changes, every screen goes once with the root, the main
    // window last; the pattern page inside the start page goes with it.
    m_forms->showWidgetFullScreen(m_forms->noWorkForm);
    QList<QPointer<QWidget>> screens;
    for (QWidget* w : m_forms->widgets())
        screens << QPointer<QWidget>(w);
    QPointer<QWidget> main = m_forms->mainForm;
    QList<QString> order;
    for (QWidget* w : m_forms->widgets())
        connect(w, &QObject::destroyed, this, [&order, w] { order << QString::number(quintptr(w)); });
    const QString mainKey = QString::number(quintptr(main.data()));
    m_pattern = nullptr;
    delete m_forms;
    m_forms = nullptr;
    for (const QPointer<QWidget>& w : screens)
        QVERIFY(w.isNull());
    QVERIFY(!order.isEmpty());
    QCOMPARE(order.last(), mainKey);
    QCOMPARE(order.size(), order.toSet().size());
    // The file unloads after its root went.
    ModuleLoader::instance()->unloadPlugin(pluginFile);
    QVERIFY(!ModuleLoader::instance()->rootObject(m_name));
}

QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
