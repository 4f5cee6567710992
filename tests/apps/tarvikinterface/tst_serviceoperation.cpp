// A collector's visit registered through the service helper: the store's
// records, the log, the receipt from its templates (golden files), the copy
// file, the printer's calls, the reprint, and one run on an ESC/POS printer
// plug-in over its simulator. Local time is five hours ahead of UTC.

#include "registerfixture.h"

#include "adminhelper.h"
#include "cassettechangeregister.h"
#include "encashmentpresenter.h"
#include "moneyjournal.h"

#include <simulators/escpossimulator.h>
#include <support/fakedevices.h>
#include <support/recordingprinter.h>

#include <common/applicationpaths.h>
#include <common/cassettedescription.h>
#include <common/responsepaymentstatus.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <common/statisticsummaryonbanknote.h>
#include <dbinterfaces/abstractdbenc.h>
#include <devices/abstractportcontroller.h>

#include <QDir>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <ctime>

namespace {

// Box numbers used throughout. Number 4 is registered as a dispenser cassette by the Rig below;
// number 1 is used without such a call.
const int Stacker = 1;
const int Cassette1 = 4;

BanknoteCount note(double nominal, int count)
{
    return BanknoteCount(Banknote::Note, nominal, 643, count);
}

BanknoteCount coin(double nominal, int count)
{
    return BanknoteCount(Banknote::Coin, nominal, 643, count);
}

// Two oddities are deliberate test input: a key that does not exist, and the collector's table
// asked for a second time at the end. The golden file fixes what becomes of both. The keys must be
// spelled exactly as the helper knows them, "surrent_total_summ" included.
const char* const Template =
    "[b]%%paySystem%%[/b]\n"
    "Point: %%pointID%% User: %%userID%%\n"
    "%%address%%\n"
    "Collector: %%collector%%\n"
    "From %%startDate%% to %%endDate%%\n"
    "Encashment %%encashmentId%% report %%tarvikId%%\n"
    "[fs]-\n"
    "Collector:\n%%collector_statistic%%Total:[js]%%collector_total_count%%\nSumm:[js]%%collector_total_summ%%\n"
    "Customers:\n%%client_statistic%%Total:[js]%%client_total_count%%\nSumm:[js]%%client_total_summ%%\n"
    "%%not_registered_operations%%"
    "All:[js]%%statistic_total_count%%\nAll summ:[js]%%statistic_total_summ%%\n"
    "Amount:[js]%%amount%%\nCommission:[js]%%commission%%\nTo pay:[js]%%to_pay%%\nUnused:[js]%%unused_funds%%\n"
    "%%cassettes_current_state%%Boxes:[js]%%current_total_count%%\nBoxes summ:[js]%%surrent_total_summ%%\n"
    "%%not known%%Again:\n%%collector_statistic%%";

// Carries no mark-up tags and begins with FISCAL, so a test can tell from the first word which of
// the two templates was used.
const char* const FiscalTemplate =
    "FISCAL %%paySystem%% %%pointID%%\n"
    "%%collector_statistic%%%%client_statistic%%%%not_registered_operations%%"
    "%%cassettes_current_state%%%%current_total_count%% %%surrent_total_summ%%\n"
    "%%endDate%%\n";

// The golden files are read from the source tree, not from the build folder, so TARVIK_SOURCE_DIR
// has to be set for these tests.
QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("TARVIK_SOURCE_DIR")) + QStringLiteral("/tests/apps/tarvikinterface/golden/");
}

// Compares with golden/<name>.txt; TARVIK_UPDATE_GOLDEN=1 writes the file instead.
bool matchesGolden(const QString& name, const QString& text, QString* why)
{
    const QString path = sourceDir() + name + QStringLiteral(".txt");
    // In this mode nothing is compared and the result is true once the file is written. The
    // variable counts as set with any value, even an empty one, so it must be removed again for a
    // real check.
    if (qEnvironmentVariableIsSet("TARVIK_UPDATE_GOLDEN")) {
        QDir().mkpath(sourceDir());
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) >= 0;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no golden file ") + path;
        return false;
    }
    // The file is read in binary mode, so line ends count: a "\r\n" turned into "\n" by an editor
    // makes the comparison fail.
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected == text)
        return true;
    *why = QStringLiteral("%1 differs; produced:\n%2").arg(path, text);
    return false;
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in; here that
// has to be the test itself. The do-while makes it one statement.
#define QCOMPARE_GOLDEN(name, text)                                          \
    do {                                                                     \
        QString why;                                                         \
        QVERIFY2(matchesGolden(name, text, &why), qPrintable(why));          \
    } while (0)

// Creates the folders on the way, then overwrites the file. The data is flushed and the file
// closed when f goes out of scope, so it is complete once the call returns.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// What one visit moved, with every section of the receipt in use.
EncashmentStatistic fullStatistic()
{
    EncashmentStatistic s;
    StatisticOnCassetteId& c = s.cassetteStatistic;
    // The collector's figures mirror the customers': the stacker's 2 x 500 + 1 x 1000 = 2000 and
    // the coin box's 4 x 5 = 20 came in with direction 1 and leave with direction 2. The cassette
    // goes the other way, loaded with 20 x 100 by the collector and paying 3 x 100 to customers.
    c.add(Cassette1, User::Collector, 1, note(100, 20));
    c.add(Stacker, User::Collector, 2, note(500, 2));
    c.add(Stacker, User::Collector, 2, note(1000, 1));
    c.add(2, User::Collector, 2, coin(5, 4));
    c.add(Stacker, User::Customer, 1, note(500, 2));
    c.add(Stacker, User::Customer, 1, note(1000, 1));
    c.add(Cassette1, User::Customer, 2, note(100, 3));
    c.add(2, User::Customer, 1, coin(5, 4));
    s.transactionStatistic.add(0, 1900, 100);
    s.transactionStatistic.add(0, 500, 0);
    s.transactionStatistic.add(1, 300, 0);
    s.remainsSumm = 15.5;

    // Customers' values that look like placeholders or arguments stay as typed.
    PaymentTransactionAdditional in(PaymentTransaction(41, 12, 0, 0, 0, false));
    // "%2" here and "%1" below are the markers of QString::arg(), and "%%amount%%" is a key of the
    // template. Text inserted too early would have them replaced in a later step, which the golden
    // file would reveal.
    in.setProviderName(QStringLiteral("Mobile %%amount%% %2"));
    Field phone;
    phone.caption = QStringLiteral("Phone");
    phone.userValue = QStringLiteral("%%collector%%");
    Field name;
    name.caption = QStringLiteral("Name");
    name.userValue = QStringLiteral("Anna %1");
    in.setFields(FieldList() << phone << name);
    in.setPostDate(QDateTime(QDate(2026, 3, 7), QTime(11, 30)));
    in.setState(6);
    // This payment has zero amounts but carries notes, 100 + 50 = 150, while the next one has an
    // amount of 300 and no notes. The receipt thus meets both shapes of an unfinished payment.
    in.addBanknotes(note(100, 1));
    in.addBanknotes(note(50, 1));
    ResponsePaymentStatus status;
    status.setPaymentResultCode(QStringLiteral("-3"));
    status.setPaymentResultDescr(QStringLiteral("Timeout"));
    // The answer is handed over in its saved form, not as an object, so the receipt has to read it
    // back.
    in.setResponseStatus(status.saveObject());
    PaymentTransactionAdditional out(PaymentTransaction(42, 13, 1, 300, 2.5, false));
    out.setProviderName(QStringLiteral("Cash out"));
    out.setPostDate(QDateTime(QDate(2026, 3, 7), QTime(12, 0)));
    out.setState(2);
    s.notCompletedPayments << in << out;

    FoundPayment p;
    p.id = QStringLiteral("40");
    p.provider = QStringLiteral("Mobile");
    p.date = QStringLiteral("07.03.2026 11:00:00");
    p.amount = QStringLiteral("150");
    p.fields << qMakePair(QStringLiteral("account"), QStringLiteral("9161234567"))
             << qMakePair(QStringLiteral("sum"), QStringLiteral("150"));
    // Corrections without a payment go under 0 with an empty FoundPayment; the one under 57 comes
    // with its payment, so both forms of the section appear.
    s.correctedOperations.add(0, FoundPayment(), 1, note(100, 2));
    s.correctedOperations.add(0, FoundPayment(), 2, note(50, 1));
    s.correctedOperations.add(57, p, 1, note(100, 1));
    return s;
}

// Ids and times are constants, so the receipt is the same in every run. The times are UTC: in the
// zone set by main(), 10:05 becomes 15:05 local time.
ServiceOperation fixedService()
{
    ServiceOperation s;
    s.serviceId = 7;
    s.startOpId = 11;
    s.endOpId = 30;
    s.startDate = QDateTime(QDate(2026, 3, 7), QTime(10, 5), Qt::UTC);
    s.endDate = QDateTime(QDate(2026, 3, 7), QTime(13, 5, 9), Qt::UTC);
    s.collector.name = QStringLiteral("Ivan");
    s.encId = 3;
    s.tarvikId = 4;
    return s;
}

}  // namespace

class ServiceOperationTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Declared first and so destroyed after the helper, which was given the store's root
        // object.
        RegisterFixture fx;
        FakeDevices devices;
        RecordingPrinter printer;
        AdminHelper helper;
        QStringList log;
        Collector collector;

        Rig()
        {
            devices.printer = &printer;
            helper.setDb(fx.root);
            helper.setDevices(&devices);
            // Log lines are kept as "sender: text"; the tests compare whole lines or cut them at
            // the colons.
            QObject::connect(&helper, &AdminHelper::toLog,
                             [this](const QString& s, const QString& t) { log << s + QStringLiteral(": ") + t; });
            // Both templates are written anew for each Rig, so a test that wants other ones must
            // replace them after the Rig is built, as receipts() does.
            const QString templates = ApplicationPaths::getInstance()->templatesPath();
            writeFile(templates + QStringLiteral("check_serviceoperation.tmp"), Template);
            writeFile(templates + QStringLiteral("check_serviceoperation_kkm.tmp"), FiscalTemplate);
            KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::paySystemName),
                                     QStringLiteral("PaySys"));
            KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::dealerAddress),
                                     QStringLiteral("Lenina 1"));
            KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), QStringLiteral("1234"));
            KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::userId), QStringLiteral("77"));
            // A constructor cannot fail a test, so without a store it simply stops here; the tests
            // that need the store check fx.ready() themselves.
            if (!fx.pay)
                return;
            fx.pay->registerCassette(Cassette1, 1, MoneyTransfer::NoTarget, CassetteDescription::DispenserCassette,
                                     CassetteDescription::Dispenser, true, true, true, true);
            collector.name = QStringLiteral("Ivan");
            collector.password = QStringLiteral("s3cret");
            collector.phone = QStringLiteral("9001");
            // The id is read after addCollector() has handled the record, so the order of these
            // two calls matters. The password is put in for registration(), which looks for it in
            // the log.
            helper.addCollector(collector);
            helper.setActiveCollector(collector.id);
            // Drops what the setup logged, so a test finds the first line of its own visit at
            // index 0.
            log.clear();
        }

        // The plug-in's root object is one object with several interfaces; the cast goes through
        // AbstractDbAccess to reach the one for encashments.
        AbstractDbEnc* enc() { return dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(fx.root)); }
        QString folder() { return ApplicationPaths::getInstance()->checksPath() + QStringLiteral("encashment/"); }
        // Hidden files are listed too, so a leftover temporary file would show up in the counted
        // copies.
        QStringList copies() { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
        QString printed() const
        {
            // Returns the text of the first printString call without its prefix, which is 12
            // characters long, or an empty string if nothing was printed. Later prints are not
            // seen, so a test clears printer.calls before a new one.
            const QStringList p = printer.calls.filter(QRegularExpression(QStringLiteral("^printString:")));
            return p.isEmpty() ? QString() : p.first().mid(12);
        }
        // The open visit's statistic, as the encashment screen builds it.
        EncashmentStatistic openVisit()
        {
            // Reads the store as it is now, so call it after the movements of the visit are booked
            // and before the registration closes it.
            return EncashmentPresenter::buildStatistic(enc()->getServiceLimits(OpenRecordId), enc(), fx.pay);
        }
        // Customers put notes in the stacker, the collector takes them out
        // and loads a dispenser cassette.
        void book(bool stacker, bool cashIn)
        {
            // 3 x 500 = 1500 goes in under a customer's session and the same 1500 comes out under
            // session 0, so the stacker ends up empty but has movements to report.
            if (stacker) {
                const qlonglong session = qlonglong(fx.pay->getNewSession());
                fx.pay->registerInsertedNotes(Stacker, BanknoteCountList(note(500, 3)), session);
                fx.pay->registerDispensedNotes(Stacker, BanknoteCountList(note(500, 3)), 0);
            }
            // 10 x 100 = 1000 stays in the cassette; the tests expect exactly these totals in the
            // box state.
            if (cashIn)
                fx.pay->registerInsertedNotes(Cassette1, BanknoteCountList(note(100, 10)), 0);
        }
    };

private slots:
    void initTestCase() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    void receipts_data()
    {
        // Columns: the golden file, a fiscal printer or not, a full or an empty visit, and whose
        // template is used.
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("shipped");   // the templates dbsetup puts into a new root
        QTest::newRow("full visit") << "receipt" << false << true << false;
        QTest::newRow("full visit, fiscal") << "receipt_kkm" << true << true << false;
        QTest::newRow("empty visit") << "receipt_empty" << false << false << false;
        QTest::newRow("full visit, shipped template") << "receipt_shipped" << false << true << true;
        QTest::newRow("full visit, shipped fiscal template") << "receipt_shipped_kkm" << true << true << true;
    }

    void receipts()
    {
        QFETCH(QString, golden);
        QFETCH(bool, fiscal);
        QFETCH(bool, full);
        QFETCH(bool, shipped);
        Rig r;
        // The helper picks the template by the kind of printer, so the flag has to be set before
        // the text is made.
        r.printer.fiscal = fiscal;
        // Puts the shipped template under the name the helper reads, over the one the Rig has just
        // written.
        if (shipped) {
            const QString name = fiscal ? QStringLiteral("check_serviceoperation_kkm.tmp")
                                        : QStringLiteral("check_serviceoperation.tmp");
            QFile source(qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/tools/dbsetup/templates/") + name);
            QVERIFY(source.open(QIODevice::ReadOnly));
            writeFile(ApplicationPaths::getInstance()->templatesPath() + name, source.readAll());
        }
        QHash<QString, BanknoteCountList> boxes;
        if (full)
            boxes.insert(QStringLiteral("dispenser_cassette"), BanknoteCountList(note(100, 17)));
        // An empty visit passes default objects, with no dates, no collector and no movements, so
        // that every placeholder meets its empty case.
        const QString text = r.helper.serviceOperationCheckText(full ? fixedService() : ServiceOperation(),
                                                                full ? fullStatistic() : EncashmentStatistic(), boxes,
                                                                false);
        QCOMPARE_GOLDEN(golden, text);
    }

    // The blocks, each against its golden file.
    void blocks_data()
    {
        // The block column selects a branch of blocks(); "both" and "providers" run twice, once
        // for each kind of printer.
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("block");
        QTest::newRow("coins only") << "table_coins" << false << "coins";
        QTest::newRow("coins and notes") << "table_coins_notes" << false << "both";
        QTest::newRow("coins and notes, fiscal") << "table_coins_notes_kkm" << true << "both";
        QTest::newRow("empty summary") << "table_empty" << false << "empty";
        QTest::newRow("box titles") << "boxes" << false << "boxes";
        QTest::newRow("no boxes") << "boxes_empty" << false << "noboxes";
        QTest::newRow("providers") << "providers" << false << "providers";
        QTest::newRow("providers, fiscal") << "providers_kkm" << true << "providers";
        QTest::newRow("no providers") << "providers_none" << false << "noproviders";
    }

    void blocks()
    {
        QFETCH(QString, golden);
        QFETCH(bool, fiscal);
        QFETCH(QString, block);
        Rig r;
        r.printer.fiscal = fiscal;
        QString text;
        if (block == QLatin1String("coins") || block == QLatin1String("both") || block == QLatin1String("empty")) {
            StatisticSummaryOnBanknote s;
            if (block != QLatin1String("empty")) {
                // The directions differ between the two coins, so that in and out are each more
                // than zero: 4 x 5 = 20 one way, 2 x 10 = 20 the other.
                s.add(1, coin(5, 4));
                s.add(2, coin(10, 2));
                s.add(1, coin(2, 0));   // neither in nor out: no line
            }
            if (block == QLatin1String("both")) {
                s.add(1, note(1000, 1));
                s.add(2, note(100, 3));
                // The same nominal as the line before but in the other direction: 1 against 3
                // notes of 100 have to meet in one table.
                s.add(1, note(100, 1));
            }
            QString table, count, sum;
            // The -1 is no possible result, so a value the helper failed to set would show in the
            // golden text. The same holds for count and sum below.
            double in = -1, out = -1;
            r.helper.banknoteTableText(s, table, count, sum, in, out);
            text = QStringLiteral("%1<count>%2\n<sum>%3\n<in>%4\n<out>%5\n").arg(table, count, sum).arg(in).arg(out);
        } else if (block == QLatin1String("boxes") || block == QLatin1String("noboxes")) {
            QHash<QString, BanknoteCountList> boxes;
            if (block == QLatin1String("boxes")) {
                boxes.insert(QStringLiteral("BillValidator"), BanknoteCountList(note(500, 2)));
                boxes.insert(QStringLiteral("COINACCEPTOR"), BanknoteCountList(coin(5, 4)));
                BanknoteCountList two(note(100, 17));
                two << note(50, 3);
                boxes.insert(QStringLiteral("dispenser_cassette"), two);
            }
            int count = -1;
            double sum = -1;
            const QString state = r.helper.cassettesStateText(boxes, count, sum);
            if (block == QLatin1String("boxes")) {
                // The hash has no order of its own: compare the boxes sorted.
                QStringList parts = state.left(state.size() - 2).split(QStringLiteral("\r\n\r\n"));
                // The final line end was cut off before the split and is put back after the join.
                // Otherwise the box that happens to come last would differ from the others, and
                // the sorted text would depend on the hash order.
                parts.sort();
                text = parts.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n");
            } else {
                // Without boxes there is a single message and nothing to sort, so the text is
                // taken unchanged.
                text = state;
            }
            text += QStringLiteral("<count>%1\n<sum>%2\n").arg(count).arg(sum);
        } else {
            QList<ProviderStatistic> list;
            if (block == QLatin1String("providers")) {
                ProviderStatistic a;
                a.name = QStringLiteral("Mobile");
                a.count = 3;
                a.currencyId = 643;
                a.amount = 1500;
                a.toBox = true;
                // Copied from the first, so the two entries differ only in name, count, amount and
                // the direction toBox.
                ProviderStatistic b = a;
                b.name = QStringLiteral("Cash out");
                b.count = 1;
                b.amount = 300;
                b.toBox = false;
                list << a << b;
            }
            text = r.helper.providerReportText(list);
        }
        QCOMPARE_GOLDEN(golden, text);
    }

    // The receipt's own texts come in the kiosk's language.
    void russianReceipt()
    {
        Rig r;
        QTranslator ru;
        // The translation is read from the program's own resources, so the test also fails if it
        // was not built in.
        QVERIFY(ru.load(QStringLiteral(":/languages/tarvik_ru.qm")));
        QCoreApplication::installTranslator(&ru);
        int count = 0;
        double sum = 0;
        const QString empty = r.helper.cassettesStateText({}, count, sum);
        // Taken out before the comparison, which may leave the function, so that no other text is
        // made in Russian.
        QCoreApplication::removeTranslator(&ru);
        QCOMPARE(empty, QStringLiteral("\u0412\u0441\u0435 \u043a\u0430\u0441\u0441\u0435\u0442\u044b "
                                       "\u043f\u0443\u0441\u0442\u044b\r\n"));
    }

    // Registration on the real store: records, log, copy, printer and signals.
    void registration_data()
    {
        QTest::addColumn<bool>("stacker");
        QTest::addColumn<bool>("cashIn");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<bool>("zFlag");
        // The rows mix the switches so that each part of a registration is seen both present and
        // absent: an encashment, a cash-in report, and the Z report, which needs a fiscal printer
        // as well as the flag.
        QTest::newRow("service only, Z asked of a receipt printer") << false << false << false << true;
        QTest::newRow("cash-in report only") << false << true << false << false;
        QTest::newRow("encashment and cash-in, fiscal with Z") << true << true << true << true;
        QTest::newRow("encashment, fiscal without Z") << true << false << true << false;
    }

    void registration()
    {
        QFETCH(bool, stacker);
        QFETCH(bool, cashIn);
        QFETCH(bool, fiscal);
        QFETCH(bool, zFlag);
        Rig r;
        QVERIFY(r.fx.ready());
        r.printer.fiscal = fiscal;
        // Movements first, then the statistic, then the registration: the visit covers what the
        // store holds at that moment.
        r.book(stacker, cashIn);
        QSignalSpy report(&r.helper, &AdminHelper::tarvikOperationCompleted);
        QSignalSpy encashment(&r.helper, &AdminHelper::encashmentCompleted);
        // A spy records its own signal only and cannot tell which of two came first; this shared
        // list can.
        QStringList order;
        connect(&r.helper, &AdminHelper::tarvikOperationCompleted, [&] { order << QStringLiteral("report"); });
        connect(&r.helper, &AdminHelper::encashmentCompleted, [&] { order << QStringLiteral("encashment"); });
        const EncashmentStatistic visit = r.openVisit();
        r.helper.makeServiceOperation(visit, false, zFlag);

        QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 1);
        const ServiceOperation stored = r.enc()->getServiceLimits(1);
        QCOMPARE(stored.collector.id, r.collector.id);
        // Notes taken from the stacker make an encashment, a loaded cassette makes a cash-in
        // report. A part that did not happen has no positive id, yet both signals are still sent,
        // with the id the store holds.
        QCOMPARE(stored.encId > 0, stacker);
        QCOMPARE(stored.tarvikId > 0, cashIn);
        QCOMPARE(order, (QStringList{"report", "encashment"}));
        QCOMPARE(report.at(0).at(0).toLongLong(), stored.tarvikId);
        QCOMPARE(encashment.at(0).at(0).toLongLong(), stored.encId);

        // The expected lines are built from the records read back from the store, so the ids in
        // the log are proved to be the stored ones.
        QStringList expected{"AdminHelper: New encashment!",
                             QStringLiteral("AdminHelper: Register Service Operations: id=1 startOpId=%1 endOpId=%2")
                                 .arg(stored.startOpId).arg(stored.endOpId)};
        if (cashIn) {
            const TarvikOperation t = r.enc()->getTarvikOperation(stored.tarvikId);
            expected << QStringLiteral("AdminHelper: Register Tarvik Operations: id=%1 startOpId=%2 endOpId=%3")
                            .arg(t.crId).arg(t.startOpId).arg(t.endOpId);
        }
        if (stacker) {
            const Encashment e = r.enc()->getEncashment(stored.encId);
            expected << QStringLiteral("AdminHelper: Register Encashment: id=%1 startOpId=%2 endOpId=%3 startPtId=%4 endPtId=%5")
                            .arg(e.ecId).arg(e.startEncNoteOpId).arg(e.endServiceNoteOpId).arg(e.startPtId).arg(e.endPtId);
        }
        // The fixed beginning is compared in full; of the remaining lines, whose text is long,
        // only the headings are checked next.
        QCOMPARE(r.log.mid(0, expected.size()), expected);
        const QStringList rest = r.log.mid(expected.size());
        QStringList heads;
        // Takes the text between the first and the second colon: "AdminHelper: New Encashment
        // done." gives "New Encashment done.".
        for (const QString& line : rest)
            heads << line.section(QLatin1Char(':'), 1, 1).trimmed();
        QCOMPARE(heads, (QStringList{"Service operations", "Encashment payments", "Correct cassette content operations",
                                     "Cassette state after encashment", "New Encashment", "New Encashment",
                                     "New Encashment", "New Encashment done."}));
        // Index 3 is the box state, as the list of headings just confirmed. The stacker adds
        // nothing to its totals, because what went in also came out: 10 notes and 1000 with a
        // cash-in, 0 and 0 without.
        const QString state = rest.at(3);
        QVERIFY2(state.contains(QStringLiteral("Total count: %1\nTotal summ: %2").arg(cashIn ? 10 : 0).arg(cashIn ? 1000 : 0)),
                 qPrintable(state));
        QVERIFY(!state.contains(QStringLiteral("[js]")));
        // Searches all the lines, those of the registration as well as the details, for the
        // collector's password.
        for (const QString& line : r.log)
            QVERIFY2(!line.contains(QStringLiteral("s3cret")), qPrintable(line));

        // The receipt from the printer's own template, printed and kept as is.
        const QString text = r.printed();
        QVERIFY(text.startsWith(fiscal ? QStringLiteral("FISCAL PaySys 1234") : QStringLiteral("[b]PaySys[/b]")));
        // The store's end time is turned into local time first, since that is what the receipt
        // must show.
        QVERIFY(text.contains(stored.endDate.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
        // The whole list is compared, so an extra call fails as well. The first data row sets
        // zFlag on a printer that is not fiscal and must see no Z report.
        QStringList calls{QStringLiteral("printString:") + text, "feed", "feed", "feed", "cut", "dispense"};
        if (fiscal && zFlag)
            calls << "zReport" << "printBufferizeZReport";
        QCOMPARE(r.printer.calls, calls);
        const QStringList copies = r.copies();
        QCOMPARE(copies.size(), 1);
        // The name is the date and time to the second, with dashes in the time instead of colons.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d-\\d\\d-\\d\\d\\.check\\.txt$"))
                    .match(copies.first()).hasMatch());
        QFile copy(r.folder() + copies.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Compared as bytes: the copy holds the text as sent to the printer, mark-up included, in
        // UTF-8.
        QCOMPARE(copy.readAll(), text.toUtf8());

        // The history prints the same receipt again, from the stores alone.
        r.printer.calls.clear();
        // Printer calls and log are emptied, so that what follows belongs to the reprint alone.
        r.log.clear();
        r.helper.printServiceOperationCheck(1, false);
        // The stored note counts hold the customers' zero counts of a box only
        // the collector touched, so the reprint writes their zero sum as money.
        QString reprint = r.printed();
        if (!stacker)
            reprint.replace(QStringLiteral("Summ:[js]0.00 \u0440\u0443\u0431. | 0.00 \u0440\u0443\u0431.\n"), QStringLiteral("Summ:[js]0 | 0\n"));
        // Compared as lists of lines, so a failure names the first line that differs instead of
        // printing two whole receipts.
        QCOMPARE(reprint.split(QLatin1Char('\n')), text.split(QLatin1Char('\n')));
        // One print, three feeds, a cut and a dispense: a reprint makes no Z report, even in the
        // row where the registration did.
        QCOMPARE(r.printer.calls.size(), 6);
        QCOMPARE(r.log, (QStringList{"Adminka: Print receipt for encashment with number 1...", "Adminka: Sending to print..."}));
        // Still the one copy from the registration; a reprint writes none.
        QCOMPARE(r.copies().size(), 1);
    }

    // A collector's movement that the store refused waits in the journal for
    // its retry. The registration books it first; while the store still
    // refuses it, the visit is not registered at all.
    void waitingMovementIsBookedFirst_data()
    {
        QTest::addColumn<bool>("stillRefused");
        QTest::newRow("the lock ended before the retry") << false;
        QTest::newRow("still refused") << true;
    }

    void waitingMovementIsBookedFirst()
    {
        QFETCH(bool, stillRefused);
        Rig r;
        QVERIFY(r.fx.ready());
        QTemporaryDir dir;
        // A journal of its own in a temporary folder, so nothing but this test's movement can be
        // waiting in it.
        MoneyJournal journal(dir.filePath(QStringLiteral("j")));
        journal.load();
        CassetteChangeRegister changes;
        changes.setDb(dynamic_cast<AbstractDbAccess*>(r.fx.root));
        changes.setJournal(&journal);
        // The helper knows the register only through this callback, which it must run before it
        // closes the visit; its result tells whether the bookings are done.
        r.helper.setPendingBookings([&] { return changes.bookAllPending(); });
        // Booked while the store still accepts movements, so 10 notes are in the cassette before
        // the trigger goes in.
        r.book(false, true);
        // From here on each insert into noteOperations fails with an error, which stands for a
        // store that refuses a booking.
        const QString refuse = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON noteOperations BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY(r.fx.exec(QStringLiteral("base.dat"), refuse));
        changes.onAddBanknotes(Cassette1, BanknoteCountList(note(100, 5)), 0);
        QCOMPARE(changes.pendingCount(), 1);
        // Only the obstacle is removed. The test itself asks for no retry, so a booked movement
        // later on proves that the registration made it.
        if (!stillRefused)
            QVERIFY(r.fx.exec(QStringLiteral("base.dat"), QStringLiteral("DROP TRIGGER refuse")));

        r.helper.makeServiceOperation(r.openVisit(), false, false);
        if (stillRefused) {
            // No service row, the movement still waiting and nothing printed: the visit can be
            // registered again later without having lost or doubled anything.
            QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 0);
            QCOMPARE(changes.pendingCount(), 1);
            QVERIFY(r.log.contains(QStringLiteral("AdminHelper: New Encashment: cassette movements wait to be booked, the visit is not registered")));
            QVERIFY(r.printer.calls.isEmpty());
            return;
        }
        QCOMPARE(changes.pendingCount(), 0);
        QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 1);
        const ServiceOperation stored = r.enc()->getServiceLimits(1);
        // The visit must reach up to the last movement in the store, which is the one booked late;
        // otherwise it would fall into the next visit.
        QCOMPARE(qlonglong(stored.endOpId), qlonglong(r.fx.rows(QStringLiteral("SELECT max(noid) FROM noteOperations"))));
        // 10 notes from book() and the 5 that waited make 15. The statistic was built before the 5
        // were booked, so the box count must come from the store's state after the retry.
        QVERIFY2(r.printed().contains(QStringLiteral("Boxes:[js]15\n")), qPrintable(r.printed()));
    }

    // The report by providers of the visit's encashment, on request only.
    void providerReport()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        r.fx.addProvider(QStringLiteral("p1"));
        const qlonglong session = qlonglong(r.fx.pay->getNewSession());
        r.fx.pay->registerInsertedNotes(Stacker, BanknoteCountList(note(500, 1)), session);
        const qulonglong pt = r.fx.pay->addPayment(testProvider(), 490, 10, qulonglong(session), false);
        QVERIFY(pt > 0);
        // The payment uses the note up, 490 + 10 = 500, so the session is closed with remains of
        // 0.
        r.fx.pay->changePaymentStateAndAmount(qlonglong(pt), 2, 490, 10);
        r.fx.pay->closeSession(session, 0);
        // Without the note being taken out there would be no encashment, and so nothing for the
        // report to cover.
        r.fx.pay->registerDispensedNotes(Stacker, BanknoteCountList(note(500, 1)), 0);
        r.helper.makeServiceOperation(r.openVisit(), true, false);
        QVERIFY2(r.printed().contains(QStringLiteral("Report by providers:")), qPrintable(r.printed()));
        r.printer.calls.clear();
        // The request is not stored with the visit: the reprint asks with false and must come
        // without the report.
        r.helper.printServiceOperationCheck(1, false);
        QVERIFY(!r.printed().contains(QStringLiteral("Report by providers:")));
    }

    // A copy that cannot be written is logged; the receipt prints all the same.
    void copyFailure()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // A plain file stands where the folder should be, so nothing can be created below it.
        // Unlike removed permissions, this also works when the tests run as root.
        writeFile(ApplicationPaths::getInstance()->checksPath() + QStringLiteral("encashment"), "not a folder");
        QSignalSpy done(&r.helper, &AdminHelper::encashmentCompleted);
        r.helper.makeServiceOperation(r.openVisit(), false, false);
        // The visit counts as completed although its copy failed; the signal still comes exactly
        // once.
        QCOMPARE(done.count(), 1);
        QVERIFY(!r.printed().isEmpty());
        QVERIFY(!r.log.filter(QStringLiteral("New Encashment: the receipt copy could not be written to ")).isEmpty());
    }

    // Copies are named to the second: a second visit in the same second
    // replaces the first one's copy; the store keeps both visits.
    void sameSecond()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // Both in one second: tried again when a slow machine lets them straddle one.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Waits for the first 200 ms of a second, which leaves about 800 ms for the two
            // registrations.
            while (QTime::currentTime().msec() > 200)
                QTest::qSleep(20);
            const qint64 second = QDateTime::currentSecsSinceEpoch();
            QString printed[2];
            for (QString& text : printed) {
                r.printer.calls.clear();
                // Ten more notes before each visit, so the second receipt differs from the first
                // and the copy shows which of the two it holds.
                r.book(false, true);
                r.helper.makeServiceOperation(r.openVisit(), false, false);
                text = r.printed();
            }
            // The second changed on the way, so this attempt proves nothing. Its copies are
            // removed to keep the later count at one; its visits stay in the store.
            if (QDateTime::currentSecsSinceEpoch() != second) {
                QDir(r.folder()).removeRecursively();
                continue;
            }
            QVERIFY(printed[0] != printed[1]);
            QCOMPARE(r.copies().size(), 1);
            QFile copy(r.folder() + r.copies().first());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(copy.readAll()), printed[1]);
            // Failed attempts have left two visits each: success at the first attempt gives 2
            // rows, at the second 4.
            QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 2 * (attempt + 1));
            return;
        }
        QFAIL("no two registrations within one second");
    }

    // Without a store nothing is registered; without a printer nothing prints.
    void openPoints()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // A helper that was given neither a store nor devices.
        AdminHelper bare;
        QStringList lines;
        connect(&bare, &AdminHelper::toLog, [&](const QString&, const QString& t) { lines << t; });
        QSignalSpy refused(&bare, &AdminHelper::encashmentCompleted);
        bare.makeServiceOperation(EncashmentStatistic(), false, false);
        // No completion signal may come for a visit that was not registered; the log line is the
        // only trace.
        QCOMPARE(refused.count(), 0);
        QCOMPARE(lines.last(), QStringLiteral("New Encashment: no database, the visit is not registered"));

        // A visit the store does not know prints from the empty record.
        r.helper.printServiceOperationCheck(999, false);
        // The unknown number gives zero ids and empty dates, which is why the next check expects
        // two spaces after "From".
        QVERIFY2(r.printed().contains(QStringLiteral("Encashment 0 report 0\n")), qPrintable(r.printed()));
        QVERIFY(r.printed().contains(QStringLiteral("From  to \n")));

        // The Rig's device set stays in place and merely has no printer, as on a kiosk where none
        // was found. The Z report is asked for as well and must do no harm.
        r.devices.printer = nullptr;
        r.printer.calls.clear();
        QSignalSpy done(&r.helper, &AdminHelper::encashmentCompleted);
        r.helper.makeServiceOperation(r.openVisit(), false, true);
        QCOMPARE(done.count(), 1);
        // The reprint above wrote no copy, so this one belongs to the registration without a
        // printer.
        QCOMPARE(r.copies().size(), 1);
    }

    // One registration printed by the ESC/POS plug-in on its simulator.
    void escPosRun()
    {
        EscPosSimulator sim;
        QVERIFY(sim.isValid());
        QPluginLoader loader(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS")) + QStringLiteral("/tmseries.plugin.so"));
        PrnDevice* printer = qobject_cast<PrnDevice*>(loader.instance());
        QVERIFY2(printer, qPrintable(loader.errorString()));
        // The plug-in's port is opened on the simulator's, so the real driver code runs and its
        // bytes end up in sim.received().
        QVERIFY(printer->port()->open(sim.portName()));
        {
            // In a block of its own, so the Rig and its helper are gone before the port is closed
            // and the printer they point to is deleted.
            Rig r;
            QVERIFY(r.fx.ready());
            r.devices.printer = printer;
            r.book(false, true);
            r.helper.makeServiceOperation(r.openVisit(), false, false);
            // The bytes arrive over a port and not within the call, so the check is repeated for a
            // while, with events handled in between.
            QTRY_VERIFY(sim.received().contains("Collector: Ivan"));
            // This sequence comes after the text; waiting for it keeps the search for tags below
            // from looking at half a receipt.
            QTRY_VERIFY(sim.received().endsWith(QByteArray::fromHex("1b6d")) ||
                        sim.received().contains(QByteArray::fromHex("1b6d")));
            const QByteArray bytes = sim.received();
            // The mark-up became printer commands: no tag reaches the paper.
            QVERIFY2(!bytes.contains("[js]") && !bytes.contains("[fs]") && !bytes.contains("[b]"), bytes.constData());
            QVERIFY(bytes.contains("PaySys"));
            QFile copy(r.folder() + r.copies().value(0));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QVERIFY(copy.readAll().contains("[js]"));   // the copy keeps the mark-up
        }
        printer->port()->close();
        // QPluginLoader does not delete the root object at once when it goes out of scope. The
        // printer pointer refers to this same object, so nothing may use it after this line.
        delete loader.instance();
    }
};

int main(int argc, char** argv)
{
    // Five hours ahead of UTC, and one hash order for the golden files.
    qputenv("TZ", "XYZ-5");
    // In a TZ value the sign is reversed: "-5" means five hours east of UTC. tzset() makes the C
    // library read the new value, and it has to happen before a time is converted.
    tzset();
    // Qt otherwise picks a random seed per process, and text built by walking a hash would change
    // its order from run to run. It is set before the application and the tests fill their hashes.
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    ServiceOperationTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_serviceoperation.moc"
