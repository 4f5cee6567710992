/*
 * Drives the splash window and its worker views by direct method calls, then checks what comes
 * out: lines in the log file, the text pane, widget states and painted pixels. A window takes
 * initSplash() first, then registerWorker(), and only then requests for that worker. init() gives
 * each test function and each data row its own temporary root and log file, so a check on
 * logText() is not fed by an earlier case. Expected strings are matched letter for letter and have
 * to follow any change of wording in the window.
 */
#include "splashscreen.h"
#include "splashstartup.h"
#include "workerview.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>
#include <translator/translator.h>
#include <utils/logger.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>

#include <cmath>

// The window and its worker views on the offscreen platform: the requests'
// rules, the log lines, and the pages as they are painted.
class tst_SplashWindow : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<TempAppRoot> m_root;
    QString m_logFile;

    QString logText() const
    {
        QFile f(m_logFile);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // Ids and names are built from the index, so worker("b", 2) is Name b with s1 "Step 1" and s2
    // "Step 2", and tests can rebuild an id from its number. With steps 0 the list is empty, which
    // makes a worker that is finished from the start.
    static Worker worker(const QString& id, int steps)
    {
        WorkerStepList list;
        for (int i = 1; i <= steps; ++i)
            list << WorkerStep(QStringLiteral("s%1").arg(i), QStringLiteral("Step %1").arg(i));
        return Worker(id, QStringLiteral("Name %1").arg(id), list);
    }
    // The caller owns the window, which has no parent. Its logger writes to the file that init()
    // has opened.
    SplashScreen* makeWindow()
    {
        auto* w = new SplashScreen;
        w->setLogger(Logger::InitInstance());
        w->resize(928, 590);
        return w;
    }
    QString textOf(SplashScreen* w) const { return w->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText(); }
    // Leaves the window shown. The event loop runs for 50 ms before the grab so that layout and
    // painting can take place.
    QImage shot(QWidget* w, const QString& name)
    {
        w->show();
        QTest::qWait(50);
        const QImage image = w->grab().toImage();
        image.save(m_root->filePath(name));
        // SPLASH_GRABS can name a folder for a second copy that does not lie in the case's
        // temporary root. The folder has to exist, as QImage::save() creates none.
        if (!qEnvironmentVariableIsEmpty("SPLASH_GRABS"))
            image.save(qEnvironmentVariable("SPLASH_GRABS") + QLatin1Char('/') + name);
        return image;
    }

private slots:
    // The root has to exist before the log path is taken from it, and the log has to be open
    // before a test sends its first request.
    void init()
    {
        m_root.reset(new TempAppRoot);
        m_logFile = m_root->filePath(QStringLiteral("splash.log"));
        Logger::InitInstance()->openFile(m_logFile);
    }

    // texts has one entry more than results: entry 0 is the text before any completion, entry i +
    // 1 the one after result i. Percentages are cut, not rounded: 2 of 3 is 66.67 and reads 66%.
    void viewProgress_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<bool>>("results");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("finished");
        QTest::newRow("none completed") << 3 << QList<bool>() << QStringList{"0%"} << false;
        QTest::newRow("one, two, three") << 3 << QList<bool>{true, true, true}
                                         << QStringList{"0%", "33%", "66%", "100%"} << true;
        QTest::newRow("failure counts") << 2 << QList<bool>{false, true} << QStringList{"0%", "50%", "100%"} << true;
        QTest::newRow("no steps is finished") << 0 << QList<bool>() << QStringList{"100%"} << true;
    }
    // Completes the steps without a setStep() before, which is allowed. The view must be
    // unfinished before each completion, so it turns finished with the last one and not earlier.
    void viewProgress()
    {
        QFETCH(int, steps);
        QFETCH(QList<bool>, results);
        QFETCH(QStringList, texts);
        QFETCH(bool, finished);
        WorkerView v(worker(QStringLiteral("w"), steps));
        QCOMPARE(v.progressText(), texts.at(0));
        QString error;
        for (int i = 0; i < results.size(); ++i) {
            QVERIFY(!v.isFinished());
            QVERIFY(v.completeStep(QStringLiteral("s%1").arg(i + 1), results.at(i), QString(), error));
            QCOMPARE(v.progressText(), texts.at(i + 1));
        }
        QCOMPARE(v.isFinished(), finished);
        QCOMPARE(v.completedSteps(), results.size());
        QCOMPARE(v.stepCount(), steps);
    }

    // Takes a row through its states: the text Waiting, a movie while the step runs, a pixmap once
    // it has ended. The order of calls matters, since c must still be open when finish() is
    // reached.
    void viewStepRows()
    {
        WorkerView v(Worker(QStringLiteral("w"), QStringLiteral("W"),
                            {WorkerStep("a", "Setup"), WorkerStep("b", "Load"), WorkerStep("c", "Run")}));
        QCOMPARE(v.statusLabel("a")->text(), QStringLiteral("Waiting"));
        QString error;
        QVERIFY(v.setStep("a", error));
        QVERIFY(v.statusLabel("a")->movie());
        QVERIFY(v.completeStep("a", true, "done", error));
        QCOMPARE(v.textLabel("a")->text(), QStringLiteral("Setup: done"));
        QVERIFY(!v.statusLabel("a")->movie());
        QVERIFY(v.statusLabel("a")->pixmap() && !v.statusLabel("a")->pixmap()->isNull());
        QVERIFY(v.completeStep("b", true, QString(), error));
        QCOMPARE(v.textLabel("b")->text(), QStringLiteral("Load"));

        // Refusals change nothing and say why.
        QVERIFY(!v.setStep("a", error));
        QCOMPARE(error, QStringLiteral("step 'a' is completed"));
        QVERIFY(!v.completeStep("a", false, "x", error));
        QCOMPARE(error, QStringLiteral("step 'a' is already completed"));
        QVERIFY(!v.setStep("zz", error));
        QCOMPARE(error, QStringLiteral("step 'zz' don't exist"));
        QVERIFY(!v.completeStep("zz", true, "", error));
        QCOMPARE(error, QStringLiteral("step 'zz' don't exist"));
        QCOMPARE(v.textLabel("a")->text(), QStringLiteral("Setup: done"));

        // finish() fails what is open, the running step's animation goes.
        QVERIFY(v.setStep("c", error));
        QVERIFY(v.finish());
        QVERIFY(v.isFinished());
        QVERIFY(!v.statusLabel("c")->movie());
        QCOMPARE(v.progressText(), QStringLiteral("100%"));
    }

    // Two steps with one id count as one, yet both rows are built. The lookup by id gives the
    // later, so the row First is on screen but is not found by its id.
    void viewRepeatedStepId()
    {
        WorkerView v(Worker("w", "W", {WorkerStep("a", "First"), WorkerStep("a", "Second")}));
        QCOMPARE(v.stepCount(), 1);
        QCOMPARE(v.findChildren<QLabel*>().size(), 2 + 4);   // header pair, two rows on screen
        QCOMPARE(v.textLabel("a")->text(), QStringLiteral("Second"));
    }

    // The registration before initSplash() is refused, so the worker stays unknown, and the
    // setStep() after it fails for that reason. The second initSplash() leaves the count at 3.
    // Refusals for unknown workers go to the log alone and leave the text pane empty.
    void requestsBeforeInitAndTwice()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->registerWorker(worker("tarvik", 2));
        w->setStep("tarvik", "s1");
        QVERIFY(!w->view("tarvik"));
        w->initSplash(3);
        w->initSplash(5);
        QCOMPARE(w->countWorkers(), 3);
        w->finish("nobody");
        w->completeStep("nobody", "s1", true, "");
        w->log("nobody", "x");
        const QString log = logText();
        for (const char* line : {"Error registerWorker 'Worker tarvik \"Name tarvik\" [s1 \"Step 1\", s2 \"Step 2\"]': "
                                 "SplashScreen does't init",
                                 "Error setStep 's1' for worker 'tarvik': worker don't exist",
                                 "Init SplashScreen, count workers '3'", "Error init, SplashScreen already inited",
                                 "Error finish for worker 'nobody': worker don't exist",
                                 "Error completeStep 's1' for worker 'nobody': worker don't exist",
                                 "Error log for worker 'nobody': worker don't exist"})
            QVERIFY2(log.contains(QLatin1String(line)), line);
        QVERIFY(textOf(w.data()).isEmpty());
    }

    // A refused request to a registered worker still writes to the pane: the unknown step bad
    // gives a start line with an empty name, and the second completion of s1 gives a line ending
    // in "again". The refusal itself is in the log.
    void requestLinesAndRefusals()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->initSplash(2);
        w->registerWorker(worker("a", 2));
        w->setStep("a", "s1");
        w->setStep("a", "bad");
        w->completeStep("a", "s1", true, "ok");
        w->completeStep("a", "s1", true, "again");
        w->log("a", "free text");
        w->registerWorker(worker("b", 1));
        w->registerWorker(worker("a", 3));
        // Registering a again replaces its view, now with 3 steps, but keeps its first place in
        // the order.
        QCOMPARE(w->workerOrder(), QStringList({"a", "b"}));
        QCOMPARE(w->view("a")->stepCount(), 3);
        const QString log = logText();
        for (const char* line : {"Registraion 'Worker a", "SetStep 's1' for worker 'a'",
                                 "Error setStep 'bad' for worker 'a': step 'bad' don't exist",
                                 "CompleteStep 's1' for worker 'a'",
                                 "Error completeStep 's1' for worker 'a': step 's1' is already completed",
                                 "Worker 'Worker a \"Name a\" [s1 \"Step 1\", s2 \"Step 2\", s3 \"Step 3\"]' already exist"})
            QVERIFY2(log.contains(QLatin1String(line)), line);
        QCOMPARE(textOf(w.data()), QStringLiteral("Name a: Registraion\n"
                                                  "Name a: Start step 'Step 1'\n"
                                                  "Name a: Start step ''\n"
                                                  "Name a: Step 'Step 1' complite. ok\n"
                                                  "Name a: Step 'Step 1' complite. again\n"
                                                  "Name a: free text\n"
                                                  "Name b: Registraion\n"
                                                  "Name a: Registraion\n"));
    }

    // Angles are whole degrees, counter-clockwise when positive, so the segments follow each other
    // clockwise. Segment i starts at 35 - i * (360 / count) in integer division, and its span is 6
    // degrees shorter than that step, which leaves a gap. For 7 the step is 360 / 7 = 51, the
    // second start 35 - 51 = -16 and the span -(51 - 6) = -45.
    void segments_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<int>("span");
        QTest::newRow("three") << 3 << QList<int>{35, -85, -205} << -114;
        // Seven steps of 51 make 357, so the gap after the last segment is 9 degrees instead of 6.
        QTest::newRow("seven") << 7 << QList<int>{35, -16, -67, -118, -169, -220, -271} << -45;
        QTest::newRow("one") << 1 << QList<int>{35} << -354;
    }
    void segments()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, starts);
        QFETCH(int, span);
        for (int i = 0; i < count; ++i) {
            int a = 0, s = 0;
            SplashScreen::segment(count, i, &a, &s);
            QCOMPARE(a, starts.at(i));
            QCOMPARE(s, span);
        }
    }

    // The divisor is the announced count, not the number of registered workers. A at 1 of 2 gives
    // 50 / 2 = 25; B at 1 of 3 adds 33.3 / 2 = 16.7, and 41.7 is cut to 41.
    void overallProgress()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->initSplash(2);
        QCOMPARE(w->overallProgress(), 0);
        w->registerWorker(worker("A", 2));
        w->registerWorker(worker("B", 3));
        w->completeStep("A", "s1", true, "");
        QCOMPARE(w->overallProgress(), 25);
        w->completeStep("B", "s1", true, "");
        QCOMPARE(w->overallProgress(), 41);
        // A worker without steps counts as done.
        QScopedPointer<SplashScreen> w2(makeWindow());
        w2->initSplash(2);
        w2->registerWorker(worker("E", 0));
        QCOMPARE(w2->overallProgress(), 50);
    }

    // A worker is finished by its last completed step, as a is, or by finish() with steps still
    // open, as b is. The quit is scheduled once both announced workers are finished.
    void quitsAfterAllFinished()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->initSplash(2);
        w->registerWorker(worker("a", 1));
        w->registerWorker(worker("b", 2));
        w->completeStep("a", "s1", true, "");
        QVERIFY(!w->isQuitScheduled());
        w->finish("b");
        QVERIFY(w->isQuitScheduled());
        QVERIFY(logText().contains("Finish worker 'b'"));
        QVERIFY(logText().contains("Hide SplashScreen"));
        QVERIFY(w->view("b")->isFinished());

        // Nothing announced: the first completion ends it.
        QScopedPointer<SplashScreen> z(makeWindow());
        z->initSplash(0);
        z->registerWorker(worker("a", 2));
        QVERIFY(!z->isQuitScheduled());
        // Step s2 is still open here, so it is the count of 0 that decides and not the state of
        // the worker.
        z->completeStep("a", "s1", true, "");
        QVERIFY(z->isQuitScheduled());
    }

    // Worker a never reports and no second worker registers, so only the silence limit can
    // schedule the quit. The log line gives whole seconds, in which the limit of 300 ms is 0 s.
    void silentWorkerIsGivenUp()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->setSilenceLimit(300);
        w->initSplash(2);
        w->registerWorker(worker("a", 1));
        QVERIFY(SignalWaiter::waitFor([&] { return w->isQuitScheduled(); }, 10000));
        QVERIFY(logText().contains("No request for 0 s while workers have not finished"));
        // Requests keep it alive.
        QScopedPointer<SplashScreen> busy(makeWindow());
        busy->setSilenceLimit(400);
        busy->initSplash(2);
        busy->registerWorker(worker("a", 5));
        // Four completions 150 ms apart take at least 600 ms, more than the limit of 400 ms, so
        // the window stays only if each request starts the count anew. Step s5 stays open and the
        // second worker is missing, so completion cannot schedule the quit.
        for (int i = 1; i <= 4; ++i) {
            QTest::qWait(150);
            busy->completeStep("a", QStringLiteral("s%1").arg(i), true, "");
        }
        QVERIFY(!busy->isQuitScheduled());
    }

    // The five presses have to come close together. The pause of 5.3 s is long enough for the four
    // presses before it to count no more.
    void hideGesture_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("five quick presses") << false << true;
        QTest::newRow("four, a pause, one") << true << false;
    }
    void hideGesture()
    {
        QFETCH(bool, pause);
        QFETCH(bool, hidden);
        QScopedPointer<SplashScreen> w(makeWindow());
        w->initSplash(1);
        w->show();
        auto* tb = w->findChild<QToolButton*>("tb");
        auto* bHide = w->findChild<QToolButton*>("bHide");
        // Two presses of tb go from the simple page over the detailed one to the log page, index 1
        // of the stack.
        QTest::mouseClick(tb, Qt::LeftButton);
        QTest::mouseClick(tb, Qt::LeftButton);
        QCOMPARE(w->findChild<QStackedWidget*>()->currentIndex(), 1);
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(bHide, Qt::LeftButton);
        if (pause)
            QTest::qWait(5300);
        QVERIFY(w->isVisible());
        QTest::mouseClick(bHide, Qt::LeftButton);
        QCOMPARE(!w->isVisible(), hidden);
    }

    // Three presses are one full turn through the pages, so four rounds end on the simple page
    // again. Coming back to it must not pile up timers: one active timer of 500 ms may be left.
    void oneLoadingAnimation()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->initSplash(1);
        auto* tb = w->findChild<QToolButton*>("tb");
        for (int round = 0; round < 4; ++round)
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(tb, Qt::LeftButton);
        QVERIFY(w->isSimpleProgress());
        int running = 0;
        // The search covers the whole widget tree, and the interval tells the animation's timer
        // from others. Another animation interval has to be entered here too, or the count is 0.
        for (QTimer* t : w->findChildren<QTimer*>())
            running += t->isActive() && t->interval() == 500 ? 1 : 0;
        QCOMPARE(running, 1);
        const int before = w->progressStep();
        QVERIFY(SignalWaiter::waitFor([&] { return w->progressStep() != before; }, 3000));
    }

    void languages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("owner");
        QTest::newRow("en") << "en" << "Waiting" << "Registraion" << "The owner of the terminal";
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Ожидание") << QString::fromUtf8("Запускается")
                            << QString::fromUtf8("Владелец терминала");
        QTest::newRow("pt") << "pt" << "Aguardando" << "Registro" << "O Proprietario do terminal";
    }
    // The language is set before the window is built. The translator is declared first and is
    // therefore destroyed after the window.
    void languages()
    {
        QFETCH(QString, code);
        QFETCH(QString, waiting);
        QFETCH(QString, registration);
        QFETCH(QString, owner);
        Translator translator;
        translator.setLanguage(code);
        // The name holds markup characters. infoLine() returns HTML, so they have to come out
        // escaped and not as a tag.
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::dealerPerson),
                                              "Owner <b>&");
        QScopedPointer<SplashScreen> w(makeWindow());
        w->initSplash(1);
        w->registerWorker(worker("a", 1));
        QCOMPARE(w->view("a")->statusLabel("s1")->text(), waiting);
        QCOMPARE(textOf(w.data()), QStringLiteral("Name a: %1\n").arg(registration));
        const QString info = SplashStartup::infoLine();
        QVERIFY(info.contains(owner));
        QVERIFY(info.contains("Owner &lt;b&gt;&amp;"));
    }

    // An empty setting is left out together with its label, so the version alone remains. The four
    // keys are cleared first, because languages() stores an owner that could otherwise show up
    // here.
    void infoLine()
    {
        Settings* s = Settings::instance();
        for (auto k : {Setting::general::dealerPerson, Setting::general::dealerOffice, Setting::general::supportPhone})
            s->setStorageValue(Settings::keyPath<Setting::general>(k), QString());
        s->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::pointId), QString());
        QCOMPARE(SplashStartup::infoLine(),
                 QStringLiteral("<span style='font-weight: bold; color: #ffa7a7'>version</span>: "
                                "<span style='color: #ffa7a7'>2.5.2.0</span>"));
        s->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::pointId), "77");
        s->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::supportPhone), "+1 555");
        const QString info = SplashStartup::infoLine();
        QVERIFY(info.endsWith("Support phone</span>: <span style='color: #ffa7a7'>+1 555</span>"));
        QCOMPARE(info.count(". "), 2);
        QVERIFY(info.indexOf("Point number") < info.indexOf("Support phone"));
    }

    // Paints the pages with workers in different states: pm 1 of 2, tarvik 2 of 3 with one
    // failure, gate 0 of 1. The pixel checks rest on the window size, the order of registration
    // and these step counts, so changing one of them moves the expected points.
    void grabs()
    {
        QScopedPointer<SplashScreen> w(makeWindow());
        w->setInfo(SplashStartup::infoLine());
        w->initSplash(3);
        w->registerWorker(Worker("pm", "Process Manager", {WorkerStep("monitoring", "Monitoring"),
                                                          WorkerStep("interface", "Interface")}));
        w->registerWorker(Worker("tarvik", "Tarvik Interface", {WorkerStep("init_db", "Database"),
                                                               WorkerStep("init_forms", "Forms"),
                                                               WorkerStep("init_devices", "Devices")}));
        w->registerWorker(Worker("gate", "Gate", {WorkerStep("start", "Start")}));
        w->completeStep("pm", "monitoring", true, "");
        w->setStep("pm", "interface");
        w->completeStep("tarvik", "init_db", true, "");
        w->completeStep("tarvik", "init_forms", false, "no skin");
        w->setStep("tarvik", "init_devices");
        w->log("gate", "gateway answers");
        w->resize(1280, 1024);

        const QImage simple = shot(w.data(), "simple.png");
        QCOMPARE(simple.size(), QSize(1280, 1024));
        QVERIFY(!w->view("pm")->isVisible());
        const QColor red(0xe5, 0x2c, 0x26);
        QCOMPARE(simple.pixelColor(5, 500), red);
        // The "Loading" text is white in the middle of the page.
        bool white = false;
        // Scans a stretch of one row instead of testing a single point, as the place of the
        // letters depends on the font.
        for (int x = 300; x < 980 && !white; ++x)
            white = simple.pixelColor(x, 472).lightness() > 240;
        QVERIFY(white);

        auto* tb = w->findChild<QToolButton*>("tb");
        QTest::mouseClick(tb, Qt::LeftButton);
        const QImage detailed = shot(w.data(), "detailed.png");
        QVERIFY(w->view("pm")->isVisible());
        // Ring: d = min(1280, 944 - 130 - 80) / 2 = 367, r = 183, centre (639, 471).
        // Worker 0 (pm, 1 of 2) is white from 35 degrees for half its span.
        auto ringAt = [&](double deg) {
            const double t = deg * 0.017453292519943295;
            return detailed.pixelColor(int(639 + 183 * std::cos(t)), int(471 - 183 * std::sin(t)));
        };
        // Segment 0 runs from 35 by -114 to -79. Half of it is done, so the white ends at 35 - 57
        // = -22: 20 lies in the white, -40 in the rest, and -82 in the gap before the next start
        // at -85.
        QVERIFY(ringAt(20).lightness() > 240);                     // progress of pm
        QCOMPARE(ringAt(-40).name(), QStringLiteral("#f66e6c"));   // the rest of its segment
        QCOMPARE(ringAt(-82).name(), red.name());                  // the gap after it
        // Views by quadrant: pm right of its tick (e = 37), tarvik below-left (e = 277), gate left (e = 157).
        QVERIFY(w->view("pm")->x() > 639);
        // The ticks stand 2 degrees from the segment starts: 35 + 2 = 37, -85 + 2 = -83 or 277,
        // -205 + 2 = -203 or 157. At 277 the tick is a little right of straight down, so the
        // view's right edge is held against 700 and not 639.
        QVERIFY(w->view("tarvik")->x() + w->view("tarvik")->width() - 1 < 700 && w->view("tarvik")->y() > 471);
        QVERIFY(w->view("gate")->x() + w->view("gate")->width() < 639);
        // The exact shares are 16.7, 22.2 and 0, together 38.9, which is cut to 38.
        QCOMPARE(w->overallProgress(), 16 + 22 + 0);

        QTest::mouseClick(tb, Qt::LeftButton);
        shot(w.data(), "log.png");
        QVERIFY(textOf(w.data()).contains("Gate: gateway answers"));
    }

    void cleanup()
    {
        m_root.reset();
    }
};

// Creates the QApplication that widgets need and one test object for all cases. The moc include
// has to follow because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_SplashWindow)
#include "tst_splashwindow.moc"
