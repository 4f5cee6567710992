// A skin's full-screen windows on a kiosk's bare X display: an Xvfb of the
// skin's size (SCREEN_SIZE) with no window manager, its root painted one
// colour. The test starts the server and runs itself on it; there every
// screen is shown as the kiosk shows it and the screen, read back from the
// X server, must show none of the root. The screens as the server has them
// are kept under FULLSCREEN_SCREENSHOTS/<skin>/, when that is set.
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

#include <moduleloader/moduleloader.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

namespace {

const QString skinName = QStringLiteral(SKIN_NAME);
const QString screenSize = QStringLiteral(SCREEN_SIZE);
const QString pluginFile = QStringLiteral("forms/") + skinName + QStringLiteral(".plugin.dll");
// Set in the run on the test's own X server.
const char* const onDisplayVariable = "FULLSCREEN_ON_DISPLAY";
const QRgb rootColour = qRgb(255, 0, 255);

using Screen = std::function<QWidget*(AbstractForms*)>;

struct Shown
{
    const char* name;
    Screen screen;
    // Shown as the kiosk shows a customer page: inside the main window.
    bool central;
};

const Shown shown[] = {
    {"select", [](AbstractForms* f) -> QWidget* { return f->wgtSelect; }, true},
    {"group", [](AbstractForms* f) -> QWidget* { return f->wgtProviderGroup; }, true},
    {"number", [](AbstractForms* f) -> QWidget* { return f->wgtPaymentNumber; }, true},
    {"text", [](AbstractForms* f) -> QWidget* { return f->wgtPaymentText; }, true},
    {"buttons", [](AbstractForms* f) -> QWidget* { return f->wgtPaymentButtons; }, true},
    {"change provider",
     [](AbstractForms* f) -> QWidget* { return f->wgtChangeProvider; }, true},
    {"post check", [](AbstractForms* f) -> QWidget* { return f->wgtPostCheck; }, true},
    {"cash-in", [](AbstractForms* f) -> QWidget* { return f->wgtTarvik; }, true},
    {"cash-out", [](AbstractForms* f) -> QWidget* { return f->wgtCashout; }, true},
    {"offer", [](AbstractForms* f) -> QWidget* { return f->wgtOffer; }, true},
    {"question", [](AbstractForms* f) -> QWidget* { return f->wgtQuestion; }, true},
    {"progress", [](AbstractForms* f) -> QWidget* { return f->wgtProgress; }, true},
    {"complete", [](AbstractForms* f) -> QWidget* { return f->wgtComplete; }, true},
    {"main window", [](AbstractForms* f) -> QWidget* { return f->mainForm; }, false},
    {"search", [](AbstractForms* f) -> QWidget* { return f->providerSearchForm; }, false},
    {"advert", [](AbstractForms* f) -> QWidget* { return f->wgtAdvertForm; }, false},
    {"out of service", [](AbstractForms* f) -> QWidget* { return f->noWorkForm; }, false},
    {"password", [](AbstractForms* f) -> QWidget* { return f->adminPassForm; }, false},
    {"service menu", [](AbstractForms* f) -> QWidget* { return f->adminForm; }, false},
    {"information", [](AbstractForms* f) -> QWidget* { return f->adminInfoForm; }, false},
    {"payment search", [](AbstractForms* f) -> QWidget* { return f->paySearchForm; }, false},
    {"encashment",
     [](AbstractForms* f) -> QWidget* { return f->newEncashmentForm; }, false},
    {"settings", [](AbstractForms* f) -> QWidget* { return f->settingsForm; }, false},
    {"logs", [](AbstractForms* f) -> QWidget* { return f->logsForm; }, false},
};

// Buttons of the window that are shown but not whole on the screen.
QStringList cutButtons(QWidget* window, const QRect& screen)
{
    QStringList cut;
    const QRect seen = screen & QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const QRect whole(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (b->isVisibleTo(window) && !whole.isEmpty() && !seen.contains(whole))
            cut << b->objectName();
    }
    return cut;
}

// Sampled points of the screen where the root shows through.
int rootShowing(const QImage& screen)
{
    int count = 0;
    for (int y = 0; y < screen.height(); y += 8)
        for (int x = 0; x < screen.width(); x += 8)
            count += (screen.pixel(x, y) & 0xffffff) == (rootColour & 0xffffff);
    return count;
}

}

// Runs on the test's X server.
class SkinWindows : public QObject
{
    Q_OBJECT

    TempAppRoot m_root;
    AbstractForms* m_forms = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString name = ModuleLoader::instance()->loadPluginFile(pluginFile);
        m_forms = qobject_cast<AbstractForms*>(ModuleLoader::instance()->rootObject(name));
        QVERIFY2(m_forms, qPrintable(name));
        m_forms->init();
        QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height()), screenSize);
        QVERIFY2(rootShowing(screen->grabWindow(0).toImage()) > 0, "the root is not painted");
    }

    void coversTheScreen_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(sizeof shown / sizeof shown[0]); ++i)
            QTest::newRow(shown[i].name) << i;
    }
    void coversTheScreen()
    {
        QFETCH(int, index);
        QWidget* widget = shown[index].screen(m_forms);
        if (!widget)
            QSKIP("the skin has no such screen");
        if (shown[index].central)
            m_forms->setAndShowCentralWidget(widget);
        else
            m_forms->showWidgetFullScreen(widget);
        QWidget* window = widget->window();
        QVERIFY(QTest::qWaitForWindowExposed(window, 20000));
        QScreen* screen = window->screen();
        int showing = -1;
        QImage grab;
        const bool covered = SignalWaiter::waitFor(
            [&] { return (showing = rootShowing(grab = screen->grabWindow(0).toImage())) == 0; }, 20000);
        const QString folder = qEnvironmentVariable("FULLSCREEN_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder + QLatin1Char('/') + skinName);
            grab.save(folder + QLatin1Char('/') + skinName + QLatin1Char('/')
                      + QString::fromLatin1(shown[index].name).replace(QLatin1Char(' '), QLatin1Char('_'))
                      + QStringLiteral(".png"));
        }
        QVERIFY2(covered, qPrintable(QStringLiteral("%1 shows %2 points of the root; window at %3,%4 %5x%6")
                                         .arg(QString::fromLatin1(window->metaObject()->className()))
                                         .arg(showing)
                                         .arg(window->x())
                                         .arg(window->y())
                                         .arg(window->width())
                                         .arg(window->height())));
        // Not larger either: nothing of the window lies past the screen's edge.
        QCOMPARE(window->geometry(), screen->geometry());
        QVERIFY(window->windowState() & Qt::WindowFullScreen);
        const QStringList cut = cutButtons(window, screen->geometry());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
    }

    void cleanupTestCase()
    {
        if (m_forms)
            m_forms->hideAllWithExcept(nullptr);
    }
};

// Starts the X server and runs the test above on it.
class BareDisplay : public QObject
{
    Q_OBJECT

private slots:
    void skinWindowsCoverTheScreen()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("hsetroot").isEmpty())
            QSKIP("Xvfb or hsetroot missing");
        QProcess xvfb;
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", screenSize + QStringLiteral("x24"), "-nolisten", "tcp"});
        QVERIFY(xvfb.waitForReadyRead(20000));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(onDisplayVariable, "1");

        QProcess paint;
        paint.setProcessEnvironment(env);
        paint.start("hsetroot", {"-solid", QColor(rootColour).name()});
        QVERIFY(paint.waitForFinished(20000));
        QCOMPARE(paint.exitCode(), 0);

        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(run.waitForFinished(280000));
        xvfb.kill();
        xvfb.waitForFinished(5000);
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(onDisplayVariable)) {
        QApplication app(argc, argv);
        SkinWindows test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    BareDisplay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fullscreen.moc"
