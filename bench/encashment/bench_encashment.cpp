// Times the encashment screen's start (the open visit's statistic, the
// cassette groups, the history and its newest entry) and the registration
// of one visit (store records, log, receipt, copy file, printing on a
// recording printer) against the store calls each makes, made alone in the
// same run. History: visits of 50 000 note operations, the last one open;
// 20 visits are the cash store's 1 000 000 operations. Each registration is
// taken back after its run (untimed), so every run registers the same visit;
// its time must not grow with the history.
#include "adminhelper.h"
#include "encashmentpresenter.h"

#include <support/fakebillvalidator.h>
#include <support/fakecassette.h>
#include <support/fakedevices.h>
#include <support/fakedispenser.h>
#include <support/fakeforms.h>
#include <support/recordingprinter.h>
#include <support/testdatabases.h>

#include "cashhistory.h"

#include "../common/benchreport.h"

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPair>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Has a buffer of its own on top of stdout's, so line buffering alone does not bring its text out.
// Text must be flushed here to appear in order with what the report prints through printf.
QTextStream out(stdout);

const int OpsPerVisit = 50000;
// Odd, so that the sorted times have a true middle: index 9 / 2 = 4 is the fifth of nine.
const int Runs = 9;

// Median wall ms of each call over runs taken in turns (so that neither gets
// the warmer cache); undo runs untimed after every call.
QPair<double, double> medianMs(const std::function<void()>& a, const std::function<void()>& b,
                               const std::function<void()>& undo)
{
    QList<double> ta, tb;
    for (int i = 0; i < Runs; ++i) {
        // In even rounds a runs first and b second, in odd rounds the other way round. The
        // condition that picks the call and the one that picks the list must stay the same, or
        // times would land on the wrong side.
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer t;
            t.start();
            (side == (i % 2) ? a : b)();
            ((side == (i % 2)) ? ta : tb) << t.nsecsElapsed() / 1e6;
            // Comes after the time has been stored, and after both sides, since each may have
            // changed the store.
            undo();
        }
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    return qMakePair(ta.at(Runs / 2), tb.at(Runs / 2));
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    // Qt picks its platform when QApplication is constructed, so this has to be set before it; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLatin1(argv[i]).toInt();
    // Each argument is a number of visits. The default sizes stand for 200 000 and 1 000 000
    // operations.
    if (sizes.isEmpty())
        sizes = {4, 20};

    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    // Opening a file for writing does not create its directory, and the temporary root starts out
    // empty.
    QDir().mkpath(paths->templatesPath());
    QFile templ(paths->templatesPath() + QStringLiteral("check_serviceoperation.tmp"));
    if (templ.open(QIODevice::WriteOnly))
        templ.write("%%paySystem%% %%pointID%%\n%%collector_statistic%%%%client_statistic%%%%not_registered_operations%%"
                    "%%cassettes_current_state%%%%amount%% %%commission%% %%startDate%% %%endDate%%\n");
    // Closing writes the buffered text to disk before anything reads the template.
    templ.close();

    out << "median ms of " << Runs << " runs; " << OpsPerVisit << " note operations per visit, the last visit open\n";
    out << "visits\toperations\tcall\tkiosk\tstore alone\tratio\n";
    BenchReport report("bench_encashment");
    // 0 means that no size has been measured yet; the first size in the list then becomes the base
    // for the growth goal, so the smallest should come first.
    double firstRegistration = 0;
    for (int visits : sizes) {
        const QString dir = paths->dbPath();
        // Drops the databases of the size before. The plug-in was disconnected and unloaded at the
        // end of that round, so it no longer holds them open.
        QDir(dir).removeRecursively();
        if (!createCurrentDatabases(dir) || !fillCashHistory(dir + QStringLiteral("base.dat"), visits, OpsPerVisit, out)) {
            out << "cannot create the history\n";
            return 1;
        }
        const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
        QObject* plugin = ModuleLoader::instance()->rootObject(name);
        // All three interfaces belong to the same plug-in object, so the kiosk's code and the
        // calls timed alone work on the same store.
        AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(plugin);
        AbstractDbEnc* enc = qobject_cast<AbstractDbEnc*>(plugin);
        AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(plugin);
        if (!util || !enc || !pay || util->connectDb(dir) != 1) {
            out << "cannot load or connect sqlstore.plugin\n";
            return 1;
        }

        // The devices are declared before the helper and the presenter that point to them, and so
        // are destroyed after them.
        FakeDevices devices;
        FakeBillValidator validator;
        FakeDispenser dispenser;
        RecordingPrinter printer;
        // Each cassette starts with the state the store holds for its box in the open record, so
        // the devices agree with the history just filled in.
        auto cassette = [enc](int kind, int number, int id) {
            auto* c = new FakeCassette(kind, number);
            c->init(id, QStringLiteral("box %1").arg(id), enc->getBanknoteBoxState(id, OpenRecordId));
            return c;
        };
        validator.addCassette(cassette(ICassette::Stack, 0, 1));
        dispenser.addCassette(cassette(ICassette::Reject, 1, 3));
        dispenser.addCassette(cassette(ICassette::Dispense, 1, 4));
        dispenser.addCassette(cassette(ICassette::Dispense, 2, 5));
        devices.billValidator = &validator;
        devices.dispenser = &dispenser;
        devices.printer = &printer;
        AdminHelper helper;
        helper.setDb(plugin);
        helper.setDevices(&devices);
        helper.setActiveCollector(1);
        FakeEncashment form;
        EncashmentPresenter presenter(&form, &devices, pay, enc, &helper);

        // The yardstick for the start: the store calls alone, without the presenter's work. It has
        // to follow the calls that presenter.start() leads to; a read added there but not here
        // would show up as a worse ratio.
        auto storeOfStart = [enc, pay]() {
            const ServiceOperation open = enc->getServiceLimits(OpenRecordId);
            enc->getCasseteOperationList(open.startOpId, open.endOpId, -1);
            pay->getPaymentTransactonList(open.startOpId, open.endOpId);
            pay->getNotComplitePaymentTransactonList(open.startOpId, open.endOpId);
            pay->getSessionRemainsSum(open.startOpId, open.endOpId);
            enc->getCorrectedOperationsReport(open.startOpId, open.endOpId);
            const QList<ServiceOperation> history = enc->getServiceList(50, 0);
            // Without this, first() would be called on an empty list, which Qt does not allow.
            if (history.isEmpty())
                return;
            const ServiceOperation newest = enc->getServiceLimits(history.first().serviceId);
            enc->getStatisticOnCassette(newest.serviceId);
            pay->getPaymentTransactonList(newest.startOpId, newest.endOpId);
            enc->getBanknoteBoxStateForServiceOperation(newest.serviceId);
        };
        // The start is compared with reads only, so nothing has to be taken back between its runs.
        auto nothing = []() {};
        const QPair<double, double> start = medianMs([&presenter]() { presenter.start(); }, storeOfStart, nothing);

        // The steps run in the order of the array, with visits - 1 put in for their place marker:
        // 19 for 20 visits.
        QStringList undoStatements;
        for (const char* step : CashHistoryUndoSteps)
            undoStatements << QString::fromLatin1(step).arg(visits - 1);
        const QString copies = paths->checksPath() + QStringLiteral("encashment/");
        // Goes straight to the database through the existing Qt connection named base.dat, which
        // database() looks up but does not create. It also removes the copy files, so that each
        // run starts without those of the run before.
        auto undo = [undoStatements, copies]() {
            for (const QString& statement : undoStatements)
                QSqlQuery(QSqlDatabase::database(QStringLiteral("base.dat"))).exec(statement);
            QDir(copies).removeRecursively();
        };
        // Taken once, after the start runs have loaded the screen. It can serve every registration
        // because undo brings the same open visit back each time.
        const EncashmentStatistic statistic = presenter.currentStatistic();
        int failed = 0;
        // No event loop runs here, so the signal must arrive before makeServiceOperation returns;
        // otherwise the run counts as failed. The recorded printer calls are cleared so that they
        // do not pile up from run to run.
        auto registerVisit = [&]() {
            QSignalSpy done(&helper, &AdminHelper::encashmentCompleted);
            helper.makeServiceOperation(statistic, false, false);
            if (done.isEmpty())
                ++failed;
            printer.calls.clear();
        };
        // The yardstick for the registration: writing the visit and reading its box states back by
        // the new service id. A result below 1 is a failure and goes into the same counter as the
        // kiosk's.
        auto storeOfRegistration = [enc, &failed]() {
            ServiceOperation s;
            Encashment e;
            TarvikOperation r;
            if (enc->writeLastEncashment(1, s, e, r) < 1)
                ++failed;
            enc->getBanknoteBoxStateForServiceOperation(s.serviceId);
        };
        // The registration leaves the screen on the next visit: not this bench's part.
        QObject::disconnect(&helper, &AdminHelper::encashmentCompleted, &presenter, nullptr);
        const QPair<double, double> reg = medianMs(registerVisit, storeOfRegistration, undo);
        if (failed)
            out << failed << " registrations failed\n";

        // Flushes after each row, so that a run stopped at a large size still shows the earlier
        // ones.
        auto row = [&](const char* call, double mine, double alone) {
            out << visits << "\t" << visits * OpsPerVisit << "\t" << call << "\t" << QString::number(mine, 'f', 1) << "\t"
                << QString::number(alone, 'f', 1) << "\t" << QString::number(mine / alone, 'f', 2) << "\n";
            out.flush();
        };
        row("start", start.first, start.second);
        row("registration", reg.first, reg.second);
        const std::string at = " at " + std::to_string(visits) + " visits";
        // Kiosk time over store time: 50 ms against 40 ms gives 1.25 and meets the limit of 1.3.
        report.goal("start" + at, start.first / start.second, 1.3);
        report.goal("registration" + at, reg.first / reg.second, 1.3);
        if (failed)
            report.check("registrations" + at, false, std::to_string(failed) + " failed");
        // With sizes 4 and 20 the first only sets the base; if it took 24 ms and the second takes
        // 30 ms, the growth is 1.25.
        if (firstRegistration <= 0)
            firstRegistration = reg.first;
        else
            report.goal("registration growth with the history" + at, reg.first / firstRegistration, 1.5);
        // Disconnecting calls into the plug-in's code, so it must come before the unload. After
        // that util, enc and pay must not be used; the next size fetches them anew.
        util->disconnectDb();
        ModuleLoader::instance()->unloadPlugin(name);
    }
    report.finish();
    return 0;
}
