// The spooler printer on a CUPS scheduler of the test's own.
#include "printerplugin.h"
#include "privatecupsd.h"

#include <common/pluginsinterface.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// init() makes this queue the default before each test. Its name holds none of the vendor words
// that pageSizeByName_data() tries, so it stands for "any other printer".
const QString kPlainQueue = QStringLiteral("Kiosk_Receipts");

// The exact frame that replaceFormatToCommand() puts around a receipt. html() compares whole
// strings, so a change of the plug-in's body style has to be made here too, or all rows fail.
QByteArray page(const QByteArray& body)
{
    return "<html><head></head><body style='font-size: 12px;'>" + body + "</body></html>";
}

// Returns what the tool wrote to standard output. A tool that cannot start, or runs past ten
// seconds, is not reported here: its output is just empty or cut short, and the helpers below turn
// that into an invalid size, a count of 0 or an empty text, which their callers' checks reject.
QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// Width and height of the first page in millimetres.
QSizeF pageSizeMm(const QString& pdf)
{
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    if (!m.hasMatch())
        return QSizeF();
    // pdfinfo gives points, 72 to the inch of 25.4 mm: 226.77 x 28.35 pts is 80 x 10 mm.
    return QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
}

// Without a match the captured text is empty and toInt() gives 0, so a failed pdfinfo cannot pass
// for a one-page document.
int pageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

QString pageText(const QString& pdf)
{
    // The encoding is named so that the output does not depend on the locale, and the final "-"
    // sends the text to standard output instead of a file.
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                   QStringLiteral("-")}));
}

} // namespace

// All tests share one scheduler, so queues, jobs and stopped states outlive the test that made
// them. That is why job counts are always compared with a count taken earlier in the same test.
class TestSpooler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void html_data();
    void html();
    void identity();
    void pageSizeByName_data();
    void pageSizeByName();
    void longReceiptOnOnePage();
    void cyrillicReceiptText();
    void stateReasons_data();
    void stateReasons();
    void stoppedQueueIsOffline();
    void purgeAboveTwoJobs_data();
    void purgeAboveTwoJobs();
    void destinationGoneSince();
    void noDefaultDestination();
    // Has to stay the last slot: Qt Test runs slots in the order of declaration, and nothing
    // starts the scheduler again after this one.
    void schedulerStopped();

private:
    PrnDevice* printer();
    QString printAndWait(PrnDevice* printer, const QString& text);
    bool waitForStates(PrnDevice* printer, int paper, int error);

    // Declared before m_cupsd and therefore destroyed after it, so the scheduler's directory
    // outlasts the scheduler.
    QTemporaryDir m_root;
    QScopedPointer<PrivateCupsd> m_cupsd;
    PrinterPlugin m_plugin{QStringLiteral("spooler")};
};

// A failed check here keeps Qt Test from running any of the tests, so they can rely on a running
// scheduler with all five queues.
void TestSpooler::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY2(QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")), "cups-daemon is not installed (scripts/install-deps.sh)");
    m_cupsd.reset(new PrivateCupsd(m_root.path()));
    // Before anything asks CUPS: this scheduler only, no user defaults.
    qputenv("CUPS_SERVER", m_cupsd->socketPath().toUtf8());
    // CUPS reads a user's own default printer from the home directory, and it would take
    // precedence over the one setDefault() sets on the scheduler.
    qputenv("HOME", m_root.path().toUtf8());
    QVERIFY2(m_cupsd->start(), qPrintable(m_cupsd->errorLog()));
    // One queue for each kind of name that pageSizeByName_data() lists, the lower-case one
    // included.
    for (const QString& q : {kPlainQueue, QStringLiteral("EPSON_TM88"), QStringLiteral("Custom_VKP80"),
                             QStringLiteral("CITIZEN_CBM1000"), QStringLiteral("epson_lowercase")})
        QVERIFY2(m_cupsd->addQueue(q), qPrintable(m_cupsd->errorLog()));
}

void TestSpooler::cleanupTestCase()
{
    m_cupsd.reset();
}

// Runs before each test and each data row, and undoes a reason or a default queue that the
// previous one left. It does not enable a stopped queue: a test that calls disable() has to call
// enable() itself.
void TestSpooler::init()
{
    m_cupsd->setReason(QString());
    QVERIFY(m_cupsd->setDefault(kPlainQueue));
}

// A new device for each test, so no state carries over from an earlier one. Gives null when the
// plug-in fails to load, hence the QVERIFY after each call. Set the default queue first: the
// device takes its destination from it.
PrnDevice* TestSpooler::printer()
{
    PrnDevice* p = m_plugin.fresh();
    if (!p)
        qWarning() << m_plugin.errorString();
    return p;
}

// Prints the text and returns the path of the PDF that the scheduler saved for it, or an empty
// string if none arrived. The jobs are counted before printing, since a fast job could otherwise
// be counted as an old one and the wait would never end well.
QString TestSpooler::printAndWait(PrnDevice* p, const QString& text)
{
    const int before = m_cupsd->savedJobs().size();
    p->printString(text);
    if (!m_cupsd->waitForSavedJobs(before + 1))
        return QString();
    return m_cupsd->savedJobs().last();
}

// A reason reaches the scheduler some time after the job starts, so the states are polled for up
// to five seconds. Each round calls getPrinterState() first and reads the paper and error states
// after it. The result is returned rather than checked here, so that the caller can print the
// states it ended with.
bool TestSpooler::waitForStates(PrnDevice* p, int paper, int error)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        p->getPrinterState();
        if (p->getPrinterPaperState() == paper && p->getPrinterErrorState() == error)
            return true;
        QTest::qWait(50);
    }
    return false;
}

void TestSpooler::html_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // The three pieces of the one-row table that stands for a split line: "Sum[jb]100" becomes
    // table, "Sum", split, "100", close.
    const QByteArray table("<table border=0 width=\"100%\"><tr><td><p align=\"left\">");
    const QByteArray split("</p></td><td><p align=\"right\">");
    const QByteArray close("</p></td></tr></table>");
    QTest::newRow("centred line") << QByteArray("[c]Word\nnext") << page("<p align=\"center\">Word</p>\nnext");
    QTest::newRow("only the tagged line is centred")
        << QByteArray("[c]a\nb") << page("<p align=\"center\">a</p>\nb");
    // A <br> ends a tagged line just as a newline does: the left paragraph closes before it and
    // [r] opens its own.
    QTest::newRow("left and right") << QByteArray("[l]a<br>[r]b")
                                    << page("<p align=\"left\">a</p><br><p align=\"right\">b</p>");
    QTest::newRow("split line as a table") << QByteArray("head\nSum[jb]100\ntail")
                                           << page("head\n" + table + "Sum" + split + "100" + close + "\ntail");
    QTest::newRow("small split") << QByteArray("Fee[js]5") << page(table + "Fee" + split + "5" + close);
    // The number inside the tag leaves no trace in the page, and with no line before it the table
    // opens the body.
    QTest::newRow("six-character split on the first line") << QByteArray("Sum[jb12]100\nx")
                                                           << page(table + "Sum" + split + "100" + close + "\nx");
    QTest::newRow("heading 3") << QByteArray("[h3]Title\nx") << page("<h3>Title</h3>\nx");
    // Only h with a digit makes a heading. Other words in brackets are receipt text and have to
    // survive.
    QTest::newRow("bracketed word is no heading") << QByteArray("[hello]") << page("[hello]");
    QTest::newRow("styles") << QByteArray("[b]b[/b][i]i[/i][u]u[/u]") << page("<b>b</b><i>i</i><u>u</u>");
    // The page has no counterpart for these tags, so they vanish and the letters close up to
    // "abcde".
    QTest::newRow("sizes and markers dropped") << QByteArray("[s]a[/s][ss]b[bs]c[sb]d[bb]e") << page("abcde");
    QTest::newRow("break") << QByteArray("a[br]b") << page("a<br>b");
    QTest::newRow("tab as a quotation") << QByteArray("[tab]x\ny") << page("<blockquote>x</blockquote>\ny");
    // The dash belongs to the tag and is swallowed with it. The big rule is 2 thick, the small one
    // 1.
    QTest::newRow("rules") << QByteArray("[fb]-\n[fs]-")
                           << page("<hr size=2 width=\"100%\" align=center>\n<hr size=1 width=\"100%\" align=center>");
    // Markup in receipt text has to be printed as characters and not become elements of the page.
    // Quotation marks stay as they are. The next row holds the one exception, <br>.
    QTest::newRow("markup characters are escaped") << QByteArray("a<b>&\"<img src=\"file:///etc/passwd\">")
                                                   << page("a&lt;b&gt;&amp;\"&lt;img src=\"file:///etc/passwd\"&gt;");
    QTest::newRow("<br> stays a line break") << QByteArray("a<br>b") << page("a<br>b");
    QTest::newRow("UTF-8 passes unchanged") << QString::fromUtf8("[b]Сумма[/b]").toUtf8()
                                            << page(QString::fromUtf8("<b>Сумма</b>").toUtf8());
    // The content goes together with the tags: "x" must not be printed as plain text.
    QTest::newRow("bar code of an unknown type leaves nothing") << QByteArray("a[barcode:qr]x[/barcode]b") << page("ab");
}

void TestSpooler::html()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    PrnDevice* p = printer();
    QVERIFY(p);
    QCOMPARE(QString::fromUtf8(p->replaceFormatToCommand(text)), QString::fromUtf8(expected));
}

void TestSpooler::identity()
{
    PrnDevice* p = printer();
    QVERIFY(p);
    // A cast sideways, from one base of the plug-in's object to another, which only dynamic_cast
    // can do without naming the concrete class.
    QCOMPARE(dynamic_cast<PluginsInterface*>(p)->pluginType(), 12);
    QCOMPARE(p->model(), kPlainQueue);
    QVERIFY(p->IsItYou());
    QVERIFY(p->isPlug());
    QVERIFY(!p->isKKM());
    QCOMPARE(p->romVersion(), QString());
    QCOMPARE(p->defaultBigCharCount(), 0);
    QCOMPARE(p->defaultSmallCharCount(), 0);
    // A bar code is drawn as an image of the page.
    const QByteArray html = p->replaceFormatToCommand("[barcode:ean13]4607001234562[/barcode]");
    QVERIFY2(html.contains("<p align=\"center\"><img src=\"barcode_0.png\" width=\""), html.constData());
    // printStrings prints nothing: the next job is the next printString.
    const int before = m_cupsd->savedJobs().size();
    p->printStrings({QStringLiteral("one"), QStringLiteral("two")});
    const QString pdf = printAndWait(p, QStringLiteral("marker"));
    QVERIFY(!pdf.isEmpty());
    // A marker job is used because the absence of a job cannot be waited for. Had printStrings()
    // queued anything, there would be more than one new job, or the newest might lack the marker.
    QCOMPARE(m_cupsd->savedJobs().size(), before + 1);
    QVERIFY(pageText(pdf).contains(QLatin1String("marker")));
}

// A paperWidth of -1 means that the test sets no width. Two of the names have a fixed page, 60 x
// 297 mm or 80 x 10 mm, whatever width is set: the lower-case row passes 72 and still expects 60.
// The others take the width that was set, or 80 mm without one.
void TestSpooler::pageSizeByName_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<int>("paperWidth");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("EPSON") << "EPSON_TM88" << -1 << 60.0 << 297.0;
    QTest::newRow("epson in lower case") << "epson_lowercase" << 72 << 60.0 << 297.0;
    QTest::newRow("CUSTOM with a width") << "Custom_VKP80" << 72 << 72.0 << 10.0;
    QTest::newRow("CUSTOM without a width") << "Custom_VKP80" << -1 << 80.0 << 10.0;
    QTest::newRow("CITIZEN ignores the width") << "CITIZEN_CBM1000" << 57 << 80.0 << 10.0;
    QTest::newRow("other name, no width") << kPlainQueue << -1 << 80.0 << 10.0;
    QTest::newRow("other name, a width") << kPlainQueue << 57 << 57.0 << 10.0;
}

void TestSpooler::pageSizeByName()
{
    QFETCH(QString, queue);
    QFETCH(int, paperWidth);
    QFETCH(double, width);
    QFETCH(double, height);
    // Before printer(), so that the new device finds this queue as its default.
    QVERIFY(m_cupsd->setDefault(queue));
    PrnDevice* p = printer();
    QVERIFY(p);
    QCOMPARE(p->model(), queue);
    if (paperWidth > 0)
        p->setPaperWidth(paperWidth);
    const QString pdf = printAndWait(p, QStringLiteral("x"));
    QVERIFY2(!pdf.isEmpty(), qPrintable(m_cupsd->errorLog()));
    // The width may be off by half a millimetre for the rounding to points. The height has more
    // room upwards: a 10 mm page passes from 9.5 to just under 20 mm, a 297 mm one from 296.5 to
    // just under 307 mm.
    const QSizeF size = pageSizeMm(pdf);
    QVERIFY2(qAbs(size.width() - width) < 0.5, qPrintable(QString::number(size.width())));
    // One short line fits: the page keeps the height of its paper size, or a
    // little more where the paper is only 10 mm.
    QVERIFY2(size.height() >= height - 0.5 && size.height() < qMax(height, 10.0) + 10,
             qPrintable(QString::number(size.height())));
}

void TestSpooler::longReceiptOnOnePage()
{
    PrnDevice* p = printer();
    QVERIFY(p);
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines.append(QStringLiteral("Line %1[jb]%2.00").arg(i).arg(i * 10));
    const QString pdf = printAndWait(p, QStringLiteral("[c][b]RECEIPT[/b]\n") + lines.join(QLatin1Char('\n')) + QStringLiteral("\nLast line"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pageCount(pdf), 1);
    // This queue's page is nominally 10 mm high, so more than 100 mm shows that it grew with the
    // text instead of being cut off or split.
    QVERIFY(pageSizeMm(pdf).height() > 100);
    const QString text = pageText(pdf);
    QVERIFY2(text.contains(QLatin1String("Line 40")) && text.contains(QLatin1String("400.00"))
                 && text.contains(QLatin1String("Last line")),
             qPrintable(text));
}

void TestSpooler::cyrillicReceiptText()
{
    PrnDevice* p = printer();
    QVERIFY(p);
    // A bare shell's locale: 7-bit ASCII, which has no Cyrillic.
    QTextCodec* locale = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("US-ASCII"));
    // A failed QVERIFY returns from the function at once, so only a guard puts the codec back on
    // every path. Left at ASCII, it would disturb the tests that follow.
    auto restore = qScopeGuard([locale] { QTextCodec::setCodecForLocale(locale); });
    // The hex escape ends before the "@", which is no hex digit, so the receipt closes with an ESC
    // character and "@". These control bytes must not keep the text around them from printing.
    const QString receipt = QString::fromUtf8("[c][b]Квитанция[/b]\n"
                                              "Сумма платежа[jb]100,00\n"
                                              "Получатель: <b>ООО «Ромашка»</b> & Co\n"
                                              "[fs]-\n"
                                              "Итого[jb]100,00\x1b@");
    const QString pdf = printAndWait(p, receipt);
    QVERIFY(!pdf.isEmpty());
    const QString text = pageText(pdf);
    // The angle-bracket tags are expected as visible characters, while the square-bracket ones
    // must have been turned into formatting.
    for (const char* expected : {"Квитанция", "Сумма платежа", "100,00", "<b>ООО «Ромашка»</b> &", "Итого"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("[b]")));
    // A question mark is what Qt puts for a character the codec lacks. The receipt has none of its
    // own, so a single one betrays a conversion through the locale.
    QVERIFY(!text.contains(QLatin1Char('?')));
}

// Paper 0 with error 11 is the result for a queue without trouble. The severity at the end of a
// reason does not matter for empty media: error and warning give the same pair. An error reason
// without a code of its own ends up as 12.
void TestSpooler::stateReasons_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("error");
    QTest::newRow("no reason") << "" << 0 << 11;
    QTest::newRow("media empty") << "media-empty-error" << 2 << 1;
    QTest::newRow("media empty, a warning") << "media-empty-warning" << 2 << 1;
    QTest::newRow("media jam") << "media-jam-error" << 0 << 0;
    QTest::newRow("door open") << "door-open-error" << 0 << 3;
    QTest::newRow("another error") << "marker-supply-empty-error" << 0 << 12;
    QTest::newRow("off line") << "offline-report" << 0 << 4;
}

void TestSpooler::stateReasons()
{
    QFETCH(QString, reason);
    QFETCH(int, paper);
    QFETCH(int, error);
    PrnDevice* p = printer();
    QVERIFY(p);
    m_cupsd->setReason(reason);
    // Connected before the first query, so that the first entry is the message of that query.
    QSignalSpy log(p, SIGNAL(toLog(QString)));
    // Without a reason there is nothing for the backend to report, so that row needs no job.
    if (!reason.isEmpty())
        QVERIFY(!printAndWait(p, QStringLiteral("held")).isEmpty()); // the backend holds it and reports
    QVERIFY2(waitForStates(p, paper, error), qPrintable(QStringLiteral("%1 %2").arg(p->getPrinterPaperState()).arg(p->getPrinterErrorState())));
    // The queue keeps running: a reported trouble is no failure to answer.
    QCOMPARE(int(p->getPrinterState()), 0);
    // value() gives an empty default when the list is too short, so a missing message fails the
    // check instead of crashing the test.
    QVERIFY(log.value(0).value(0).toString().startsWith(QLatin1String("current printer state = ")));
    // Clearing the reason releases the held job. Waiting for it keeps it from being saved during a
    // later test and upsetting that test's count.
    m_cupsd->setReason(QString());
    QVERIFY(m_cupsd->waitForJobsDone(kPlainQueue));
    // The trouble must also go away again: the states follow the queue and do not stick.
    QVERIFY(waitForStates(p, 0, 11));
}

void TestSpooler::stoppedQueueIsOffline()
{
    PrnDevice* p = printer();
    QVERIFY(p);
    // Stopping the queue changes its state directly, so unlike a reported reason it needs no job
    // and no polling.
    QVERIFY(m_cupsd->disable(kPlainQueue));
    // The scheduler still answers for a stopped queue, so the state stays 0 and only the error
    // state tells that it is off line.
    QCOMPARE(int(p->getPrinterState()), 0);
    QCOMPARE(int(p->getPrinterErrorState()), 4);
    QCOMPARE(int(p->getPrinterPaperState()), 0);
    QVERIFY(m_cupsd->enable(kPlainQueue));
    QCOMPARE(int(p->getPrinterState()), 0);
    QCOMPARE(int(p->getPrinterErrorState()), 11);
}

// Only the kiosk's own jobs count towards the limit of two, and passing it cancels all of them,
// not just the surplus. With 2 own and 3 foreign jobs the queue holds 5 and nothing is cancelled;
// with 3 own and 2 foreign the 3 go and 2 are left.
void TestSpooler::purgeAboveTwoJobs_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("othersJobs");
    QTest::addColumn<int>("left");
    QTest::newRow("two jobs are kept") << 2 << 0 << 2;
    QTest::newRow("three jobs are cancelled") << 3 << 0 << 0;
    QTest::newRow("another user's jobs are neither counted nor cancelled") << 2 << 3 << 5;
    QTest::newRow("only the kiosk's own jobs are cancelled") << 3 << 2 << 2;
}

void TestSpooler::purgeAboveTwoJobs()
{
    QFETCH(int, jobs);
    QFETCH(int, othersJobs);
    QFETCH(int, left);
    PrnDevice* p = printer();
    QVERIFY(p);
    QVERIFY(m_cupsd->disable(kPlainQueue)); // jobs wait in the queue
    for (int i = 0; i < othersJobs; ++i)
        QVERIFY(m_cupsd->submitAs(QStringLiteral("someone-else"), kPlainQueue));
    for (int i = 0; i < jobs; ++i)
        p->printString(QStringLiteral("job %1").arg(i));
    // All jobs are still there: printing alone cancels nothing, the purge happens in the
    // getPrinterState() call below.
    QCOMPARE(m_cupsd->activeJobs(kPlainQueue), jobs + othersJobs);
    QSignalSpy log(p, SIGNAL(toLog(QString)));
    QCOMPARE(int(p->getPrinterState()), 0);
    QCOMPARE(m_cupsd->activeJobs(kPlainQueue), left);
    // The number logged is that of the kiosk's own jobs, so the row with 2 own and 3 foreign jobs
    // reports 2.
    QCOMPARE(log.value(0).value(0).toString(), QStringLiteral("current printer state = 5, jobs count = %1").arg(jobs));
    bool cleaned = false;
    // The message may come at any place after the state message, so the whole log is searched.
    for (const auto& args : qAsConst(log))
        cleaned = cleaned || args.value(0).toString() == QLatin1String("printer queue cleaned");
    QCOMPARE(cleaned, jobs > 2);
    // Whatever is left prints once the queue runs again.
    const int saved = m_cupsd->savedJobs().size();
    QVERIFY(m_cupsd->enable(kPlainQueue));
    QVERIFY(m_cupsd->waitForJobsDone(kPlainQueue));
    // Cancelled jobs must not be saved later, and the kept ones, other users' included, must still
    // come out.
    QVERIFY(m_cupsd->waitForSavedJobs(saved + left));
}

// Uses a queue of its own, since removing one of the shared queues would break other tests.
void TestSpooler::destinationGoneSince()
{
    const QString queue = QStringLiteral("Gone_Soon");
    QVERIFY(m_cupsd->addQueue(queue));
    QVERIFY(m_cupsd->setDefault(queue));
    PrnDevice* p = printer();
    QVERIFY(p);
    QCOMPARE(p->model(), queue);
    // Removed only after the device has taken it as its destination. The states are then the same
    // as with a stopped scheduler: 1, 2 and 4.
    QVERIFY(m_cupsd->removeQueue(queue));
    QCOMPARE(int(p->getPrinterState()), 1);
    QCOMPARE(int(p->getPrinterPaperState()), 2);
    QCOMPARE(int(p->getPrinterErrorState()), 4);
}

void TestSpooler::noDefaultDestination()
{
    const QString queue = QStringLiteral("Default_For_A_While");
    QVERIFY(m_cupsd->addQueue(queue));
    QVERIFY(m_cupsd->setDefault(queue));
    QVERIFY(m_cupsd->removeQueue(queue)); // no default is left
    // Created when there is no default any more, so this device has never had a destination,
    // unlike the one in destinationGoneSince().
    PrnDevice* p = printer();
    QVERIFY(p);
    QVERIFY(!p->IsItYou());
    QCOMPARE(p->model(), QString());
    QCOMPARE(int(p->getPrinterState()), 1);
    QCOMPARE(int(p->getPrinterPaperState()), 0); // unchanged
    // Still the value of a printer without trouble. Only getPrinterState() and IsItYou() tell that
    // there is no destination.
    QCOMPARE(int(p->getPrinterErrorState()), 11);
    const int saved = m_cupsd->savedJobs().size();
    p->printString(QStringLiteral("nowhere"));
    // The text must not fall back to some other queue: nothing waits in the plain one and no new
    // file was saved.
    QCOMPARE(m_cupsd->activeJobs(kPlainQueue), 0);
    QCOMPARE(m_cupsd->savedJobs().size(), saved);
}

void TestSpooler::schedulerStopped()
{
    PrnDevice* p = printer();
    QVERIFY(p);
    // Shows that the device worked before the stop, so the states below come from the stop alone.
    QCOMPARE(int(p->getPrinterState()), 0);
    m_cupsd->stop();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(p->getPrinterState()), 1);
    QCOMPARE(int(p->getPrinterPaperState()), 2);
    QCOMPARE(int(p->getPrinterErrorState()), 4);
    // The three queries together must come back in under 20 seconds: a dead scheduler may slow the
    // caller but not hang it.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// Creates a GUI application object, which Qt needs for fonts and text layout. The guiless variant
// has none.
QTEST_MAIN(TestSpooler)
#include "tst_spooler.moc"
