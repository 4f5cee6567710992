/*
 * Checks how a payment plug-in turns a sale into receipt text, a saved file and a print job. A
 * template is picked by provider, schema or general name, its placeholders are filled from the
 * sale, the settings and the caller's values, and the result is written below the checks folder
 * and sent to the printer. The tests observe this through the saved file, the recorded printer
 * calls, the database events and the plug-in's log. init() rebuilds the plug-in and empties the
 * folders and records before each test, so a test starts by writing the templates it needs. One
 * test replaces the recording printer with a real printer plug-in talking to a simulator.
 */
#include "fakes.h"

#include <devices/abstractportcontroller.h>
#include <simulators/escpossimulator.h>
#include <support/smalldisk.h>
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/settings.h>

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

class TestReceipt : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempAppRoot> root;
    FakeDb db;
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    RecordingPrinter printer;
    FakePaymentRegister reg;
    PaymentData data;
    // Declared after the fakes, so it is destroyed before the objects whose addresses init() gives
    // it.
    std::unique_ptr<TestPlugin> plugin;
    // Message texts of the current plug-in in the order they were emitted; the lambda connected in
    // init() appends to it.
    QStringList log;

    QString templates() const { return ApplicationPaths::getInstance()->templatesPath(); }

    // Replaces a template of the same name, so a test can write one twice. A QVERIFY failing here
    // marks the test as failed but leaves only this helper; the calling test runs on.
    void writeTemplate(const QString& name, const QString& text)
    {
        QDir().mkpath(templates());
        QFile file(templates() + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // The marker for a file that can't be opened keeps a missing receipt apart from an empty one
    // in the comparisons.
    static QString readFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    // The amounts are chosen to differ, so a mix-up shows: 100 paid in, 95 to pay, 5 commission.
    // With remains of 20 the printed amount becomes 120, while the other two stay as they are.
    Sale sale(double remains = 0, quint64 id = 1234) const
    {
        Provider provider;
        provider.id = QStringLiteral("42");
        provider.name = QStringLiteral("Mobile");
        Field account;
        account.caption = QStringLiteral("Phone");
        account.userValue = QStringLiteral("9001234567");
        provider.fields << account;
        return Sale(id, 77, 100, 95, 5, remains, provider, QDateTime(QDate(2013, 7, 5), QTime(14, 3, 9)));
    }

    // Formats with the currency id that the tests put into the settings, so expected and printed
    // amounts take the same form.
    QString money(double v) const { return CurrencyUtility::getCurrencyString(v, 2, 643, false); }

private slots:
    void initTestCase()
    {
        root.reset(new TempAppRoot);
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        devices.printer = &printer;
    }

    // Qt Test runs this before every test function and again before every data row, so no
    // template, receipt or log line passes from one row to the next.
    void init()
    {
        QDir(templates()).removeRecursively();
        QDir(ApplicationPaths::getInstance()->checksPath()).removeRecursively();
        printer.fiscal = false;
        printer.calls.clear();
        db.events.clear();
        log.clear();
        data = PaymentData();
        // The blanks are deliberate: the id has to be trimmed before it can match a name such as
        // 42_check_payment.tmp.
        data.provider.id = QStringLiteral(" 42 ");
        // The sale that saveReceipt() and printReceipt(bool) work on when the test passes none.
        reg.last = sale();
        plugin.reset(new TestPlugin(QStringLiteral("alpha")));
        // Connected to the new plug-in each time; the connection ends when the next reset()
        // destroys it.
        connect(plugin.get(), &PaymentBase::logMessage, [this](const QString&, const QString& t) { log << t; });
        plugin->init(&db, nullptr, &devices, false);
        // Handed over by address, so what a test later changes in data is seen by the plug-in.
        plugin->setPaymentData(&data);
        plugin->setPaymentRegister(&reg);
        PaymentSettings settings;
        settings.currencyId = 643;
        settings.pointId = QStringLiteral("P-1");
        settings.userId = QStringLiteral("U-2");
        plugin->setPaymentSettings(settings);
        // Drops what the set-up itself logged, so log.first() and log.at(1) count from the test's
        // own calls.
        log.clear();
    }

    void templateChoice_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("providerId");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("chosen");   // empty: none

        QTest::newRow("schema's when only it exists")
            << QStringList({"alpha_check_payment.tmp", "check_payment.tmp"}) << false << " 42 " << "alpha"
            << "alpha_check_payment.tmp";
        // All three names exist, and the order is provider, schema, general. The id " 42 " is
        // trimmed to "42" before the file name is built.
        QTest::newRow("provider's wins, blanks trimmed")
            << QStringList({"42_check_payment.tmp", "alpha_check_payment.tmp", "check_payment.tmp"}) << false
            << " 42 " << "alpha" << "42_check_payment.tmp";
        QTest::newRow("general") << QStringList({"check_payment.tmp"}) << false << "42" << "alpha"
                                 << "check_payment.tmp";
        // The plain template is no fallback for a fiscal register: without a kkm file the result
        // is empty.
        QTest::newRow("fiscal needs the kkm name") << QStringList({"check_payment.tmp"}) << true << "42" << "alpha"
                                                   << QString();
        QTest::newRow("fiscal general") << QStringList({"check_payment.tmp", "check_payment_kkm.tmp"}) << true
                                        << "42" << "" << "check_payment_kkm.tmp";
        // An empty id still builds a name, "" + "_check_payment.tmp", and that file goes before
        // the general one.
        QTest::newRow("empty provider id") << QStringList({"_check_payment.tmp", "check_payment.tmp"}) << false
                                           << "" << "" << "_check_payment.tmp";
        // An empty schema is different from an empty id. The names tried are
        // 7_check_payment_kkm.tmp and check_payment_kkm.tmp, so the existing
        // _check_payment_kkm.tmp is not picked up.
        QTest::newRow("no schema skips its name") << QStringList({"_check_payment_kkm.tmp"}) << true << "7" << ""
                                                  << QString();
        QTest::newRow("none") << QStringList() << false << "42" << "alpha" << QString();
    }

    void templateChoice()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, fiscal);
        QFETCH(QString, providerId);
        QFETCH(QString, schema);
        QFETCH(QString, chosen);
        // Each template holds its own file name, so the returned text tells which file was read.
        // The Omega shows that it was decoded as UTF-8.
        for (const QString& f : files)
            writeTemplate(f, f + QStringLiteral(" Ω"));
        const QString text = PaymentBase::loadCheckTemplateDefault(fiscal, providerId, schema);
        QCOMPARE(text, chosen.isEmpty() ? QString() : chosen + QStringLiteral(" Ω"));
    }

    void fill_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QStringList>("values");   // key, value, key, value ...
        QTest::addColumn<double>("remains");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<bool>("fieldsChecked");
        QTest::addColumn<bool>("attributesChecked");

        // One line per field: caption, colon, the [jb] mark, value and CR LF. The line end belongs
        // to the field, so even the last one has it.
        const QString fields = QStringLiteral("Phone: [jb]9001234567\r\n");
        QTest::newRow("computed") << "%%providerName%%|%%amount%%|%%commission%%|%%toPay%%|%%transactionID%%|"
                                     "%%sessionID%%|%%pointID%%|%%userID%%|%%dateTime%%"
                                  << QStringList() << 0.0
                                  << "Mobile|" + money(100) + "|" + money(5) + "|" + money(95) + "|1234|77|P-1|U-2|"
                                         "05.07.2013 14:03:09"
                                  << true << true;
        QTest::newRow("fields") << "[%%fieldList%%]" << QStringList() << 0.0 << "[" + fields + "]" << true << true;
        // Remains are part of what was paid in: 100 + 20 prints as 120.
        QTest::newRow("amount counts the remains") << "%%amount%%" << QStringList() << 20.0 << money(120) << true << true;
        // A remainder adds its own line straight after the toPay value, with no placeholder for it
        // in the template. With remains of 0, as in the first row, nothing is added.
        QTest::newRow("rest line") << "%%toPay%%" << QStringList() << 20.0
                                   << money(95) + "\r\nThe rest of means: [jb]" + money(20) << true << true;
        // A value from the caller goes before the computed one of the same name.
        QTest::newRow("caller amount") << "%%amount%%" << QStringList({"amount", "X"}) << 0.0 << "X" << true << true;
        // Only the sum is replaced by the caller's value; the line for the remains of 5 still
        // follows it.
        QTest::newRow("caller toPay keeps the rest line")
            << "%%toPay%%" << QStringList({"toPay", "Y"}) << 5.0 << "Y\r\nThe rest of means: [jb]" + money(5) << true << true;
        // With the whole list given, the plug-in is asked neither about fields nor about
        // attributes, hence false twice.
        QTest::newRow("caller fieldList") << "%%fieldList%%" << QStringList({"fieldList", "F"}) << 0.0 << "F"
                                          << false << false;
        // payFields stands in for the field part of the list only, so attributes are still
        // checked. It is used up inside fieldList, and a placeholder of its own name prints
        // nothing.
        QTest::newRow("caller payFields") << "%%fieldList%%|%%payFields%%" << QStringList({"payFields", "P"}) << 0.0
                                          << "P|" << false << true;
        QTest::newRow("caller extra key") << "%%extra%%" << QStringList({"extra", "E"}) << 0.0 << "E" << true << true;
        // Names of letters, blanks, dots and underscores count as placeholders and become empty
        // when unknown. The hyphen puts a-b outside that set, so its text stays as written.
        QTest::newRow("unknown placeholders") << "%%other key%%|%%a-b%%|%%x.y_z%%" << QStringList() << 0.0
                                              << "|%%a-b%%|" << true << true;
        // The same name is replaced once the caller supplies a value for it.
        QTest::newRow("caller key outside the plain names") << "%%a-b%%" << QStringList({"a-b", "H"}) << 0.0 << "H"
                                                            << true << true;
        // Of three marks in a row the last two open the placeholder. The first stays as text,
        // giving "%" and then the amount.
        QTest::newRow("mark before a placeholder") << "%%%amount%%" << QStringList() << 0.0 << "%" + money(100)
                                                   << true << true;
        // A customer's account number is printed as typed, placeholders and all.
        QTest::newRow("value holding a placeholder")
            << "%%extra%%|%%providerName%%" << QStringList({"extra", "%%amount%% %%providerName%% %%nope%%"}) << 0.0
            << "%%amount%% %%providerName%% %%nope%%|Mobile" << true << true;
    }

    void fill()
    {
        QFETCH(QString, templateText);
        QFETCH(QStringList, values);
        QFETCH(double, remains);
        QFETCH(QString, receipt);
        QFETCH(bool, fieldsChecked);
        QFETCH(bool, attributesChecked);
        writeTemplate(QStringLiteral("check_payment.tmp"), templateText);
        QMap<QString, QString> map;
        // Takes the list in pairs; the i + 1 bound leaves out a last key without a value.
        for (int i = 0; i + 1 < values.size(); i += 2)
            map.insert(values.at(i), values.at(i + 1));

        // The map is passed even when empty; keys it lacks are filled from the sale and the
        // settings.
        const QString path = plugin->saveReceipt(sale(remains), map);
        QVERIFY(!path.isEmpty());
        QCOMPARE(readFile(path), receipt);
        // The plug-in is new for each row, so the counters hold only the calls made by this one
        // save.
        QCOMPARE(plugin->fieldsCheckCalls > 0, fieldsChecked);
        QCOMPARE(plugin->attributesCheckCalls > 0, attributesChecked);
        QCOMPARE(log.first(), QStringLiteral("Saving bill with custom template..."));
        QCOMPARE(log.last(), QStringLiteral("Receipt saved to ") + path);
    }

    // Attributes a plug-in adds to the payment data before the receipt is made
    // are printed after the fields.
    void attributesFollowTheFields()
    {
        writeTemplate(QStringLiteral("check_payment.tmp"), QStringLiteral("%%fieldList%%"));
        // Added after init() handed the data to the plug-in. Only the attribute made for printing
        // may appear; the one made for the screen must be left out.
        data.attributes << PaymentAttribute::getTextAttributeForPrint(QStringLiteral("Voucher"), QStringLiteral("7788"))
                        << PaymentAttribute::getTextAttributeForShow(QStringLiteral("Screen only"), QStringLiteral("x"));
        QCOMPARE(readFile(plugin->saveReceipt()),
                 QStringLiteral("Phone: [jb]9001234567\r\nVoucher: [jb]7788\r\n"));
    }

    void dealerTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("proper Cyrillic") << QStringLiteral("ООО Ромашка") << QStringLiteral("ООО Ромашка");
        // Each of the seven letters takes two bytes in UTF-8, so the damaged text has 14
        // characters. It must come out as the seven letters again.
        QTest::newRow("UTF-8 read as Latin-1")
            << QString::fromLatin1(QStringLiteral("Ромашка").toUtf8()) << QStringLiteral("Ромашка");
        // Must not be converted: the byte for é followed by a blank is not valid UTF-8, which
        // tells this text from a misread one.
        QTest::newRow("real Latin-1") << QStringLiteral("Café São Paulo") << QStringLiteral("Café São Paulo");
        QTest::newRow("ASCII") << QStringLiteral("Dealer Ltd") << QStringLiteral("Dealer Ltd");
    }

    void dealerTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        // All three dealer placeholders get the same text, so a repair applied to only one or two
        // of them would show.
        writeTemplate(QStringLiteral("check_payment.tmp"), QStringLiteral("%%person%%|%%INN%%|%%phone%%"));
        PaymentSettings settings;
        settings.currencyId = 643;
        settings.person = text;
        settings.inn = text;
        settings.phone = text;
        plugin->setPaymentSettings(settings);
        QCOMPARE(readFile(plugin->saveReceipt(sale(), {})), printed + '|' + printed + '|' + printed);
    }

    void savedFile()
    {
        writeTemplate(QStringLiteral("check_payment.tmp"), QStringLiteral("Ромашка %%transactionID%%"));
        const QString path = plugin->saveReceipt();
        // The folder follows today's date and the file name the sale's. "yyyy M" has no leading
        // zero, so July 2013 would be "2013 7". The time is written with hyphens, 14-03-09.
        const QString folder = ApplicationPaths::getInstance()->checksPath() + QStringLiteral("payment/")
                               + QDate::currentDate().toString(QStringLiteral("yyyy M")) + '/';
        QCOMPARE(path, folder + QStringLiteral("05.07.2013 14-03-09 (1234).check.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QStringLiteral("Ромашка 1234").toUtf8());   // UTF-8, no byte order mark

        // Saving again overwrites.
        writeTemplate(QStringLiteral("check_payment.tmp"), QStringLiteral("again"));
        QCOMPARE(plugin->saveReceipt(), path);
        QCOMPARE(readFile(path), QStringLiteral("again"));
    }

    // The payment templates dbsetup puts into a new root: every placeholder
    // is one the receipt fills.
    void shippedTemplates_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::newRow("receipt printer") << false;
        QTest::newRow("fiscal register") << true;
    }

    void shippedTemplates()
    {
        QFETCH(bool, fiscal);
        // The plug-in takes the kind of template from the printer, so the flag must agree with the
        // file name written below.
        printer.fiscal = fiscal;
        const QString name = fiscal ? QStringLiteral("check_payment_kkm.tmp") : QStringLiteral("check_payment.tmp");
        // TARVIK_SOURCE_DIR has to point at the source tree. If the file isn't found, "<missing>"
        // becomes the template and the search for the parts fails.
        writeTemplate(name, readFile(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/tools/dbsetup/templates/" + name));
        // Remains of 20 bring every amount into play: 120 paid in, 5 commission, 95 to pay and 20
        // left.
        const QString receipt = readFile(plugin->saveReceipt(sale(20), QMap<QString, QString>()));
        QVERIFY2(!receipt.contains(QStringLiteral("%%")), qPrintable(receipt));
        for (const QString& part : {QStringLiteral("Mobile"), QStringLiteral("1234"), QStringLiteral("P-1"),
                                    QStringLiteral("05.07.2013 14:03:09"), QStringLiteral("9001234567"), money(120),
                                    money(5), money(95), money(20)})
            QVERIFY2(receipt.contains(part), qPrintable(part + "\n" + receipt));
    }

    void emptyTemplateWritesNothing()
    {
        // init() has removed the templates folder, so no candidate name is found and the text is
        // empty.
        QCOMPARE(plugin->saveReceipt(), QString());
        QCOMPARE(log.last(), QStringLiteral("Error save receipt for payment id 1234: template is empty"));
        // The empty text is noticed before any folder is made, so not even the payment folder
        // appears.
        QVERIFY(!QDir(ApplicationPaths::getInstance()->checksPath() + QStringLiteral("payment")).exists());
    }

    void failedWriteIsReported()
    {
        writeTemplate(QStringLiteral("check_payment.tmp"), QStringLiteral("text"));
        // A file where the month folder should be: nothing can be written.
        const QString checks = ApplicationPaths::getInstance()->checksPath() + QStringLiteral("payment/");
        QDir().mkpath(checks);
        // mkpath() can't make a folder where a file of that name stands, which makes the write
        // fail even for root, whom folder permissions wouldn't stop.
        QFile blocker(checks + QDate::currentDate().toString(QStringLiteral("yyyy M")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const QRegularExpression warning(QStringLiteral("^writeCheckToFile: cannot create folder "));
        // One expectation for each of the two attempts below, the direct call and the one through
        // the plug-in. Each swallows a single message, and Qt Test fails the test if one never
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, warning);
        QTest::ignoreMessage(QtWarningMsg, warning);
        QString error;
        QCOMPARE(PaymentBase::writeCheckToFile(sale(), QStringLiteral("text"), &error), QString());
        QVERIFY(!error.isEmpty());
        QCOMPARE(plugin->saveReceipt(), QString());
        QVERIFY(log.last().startsWith(QStringLiteral("Error save receipt for payment id 1234: ")));
        QFile::remove(blocker.fileName());
    }

    // On a full disk the receipt is no file of its own: an error, never "saved".
    void fullDiskIsAnError()
    {
        writeTemplate(QStringLiteral("check_payment.tmp"), QString(300, QLatin1Char('r')));
        const QString checks = ApplicationPaths::getInstance()->checksPath();
        SmallDisk disk(checks, 1);
        if (!disk.isMounted())
            QSKIP("no tmpfs could be mounted (needs root)");
        // A first save proves the small disk works and creates the month folder while there is
        // room. The file is then removed, so finding it later could only mean that the failed save
        // left it behind.
        const QString saved = plugin->saveReceipt();
        QVERIFY(!saved.isEmpty());
        QFile::remove(saved);
        QVERIFY(disk.fill());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^writeCheckToFile: cannot write ")));
        // The folder is there already, so the failure comes from writing the text itself, as the
        // expected warning says.
        QCOMPARE(plugin->saveReceipt(), QString());
        QVERIFY2(log.last().startsWith(QStringLiteral("Error save receipt for payment id 1234: ")), qPrintable(log.last()));
        QVERIFY(!QFile::exists(saved));
        disk.free();
        // With space freed the same plug-in saves again, so the failure leaves no lasting state.
        // All 300 characters must be there.
        const QString path = plugin->saveReceipt();
        QVERIFY(!path.isEmpty());
        QCOMPARE(readFile(path).size(), 300);
    }

    void plainPrinting()
    {
        writeTemplate(QStringLiteral("check_payment.tmp"), QStringLiteral("Receipt %%transactionID%%"));
        // Asks for a fiscal print, but the printer is not fiscal: the sale is skipped with "Ignore
        // sell" and the text goes out as a plain receipt.
        plugin->printReceipt(true);
        // The order matters as much as the calls: text first, then three feeds, then the cut, and
        // dispensing last.
        QCOMPARE(printer.calls,
                 QStringList({"printString:Receipt 1234", "feed", "feed", "feed", "cut", "dispense"}));
        QCOMPARE(db.events.size(), 1);
        QCOMPARE(db.events.first().code, qlonglong(3156));
        QCOMPARE(db.events.first().data, QStringLiteral("Bill printed"));
        QCOMPARE(db.events.first().sender, esInterface);
        QVERIFY(log.contains(QStringLiteral("Ignore sell")));
        // printReceipt(bool) saves the receipt first and logs that too, so the comparison starts
        // at the first printing message.
        QCOMPARE(log.mid(log.indexOf(QStringLiteral("Printing bill..."))),
                 QStringList({"Printing bill...", "Sending bill to printer...", "Ignore sell", "Print complete."}));
    }

    void fiscalPrinting_data()
    {
        QTest::addColumn<QString>("plainProviders");
        QTest::addColumn<bool>("fiscalFlag");
        QTest::addColumn<bool>("sells");
        QTest::newRow("fiscal sale") << "" << true << true;
        // The setting lists provider ids separated by semicolons; 42 is among them, so the receipt
        // is printed plain on the fiscal register.
        QTest::newRow("provider excluded") << "12;42" << true << false;
        // 4 is part of 42 but not equal to it, so the sale is still registered.
        QTest::newRow("only whole ids match") << "12;4" << true << true;
        QTest::newRow("flag off") << "" << false << false;
    }

    void fiscalPrinting()
    {
        QFETCH(QString, plainProviders);
        QFETCH(bool, fiscalFlag);
        QFETCH(bool, sells);
        // Settings are shared by the whole process and not reset in init(), so every row writes
        // its value, the empty one included.
        Settings::instance()->setStorageValue(
            Settings::keyPath<Setting::kkm>(Setting::kkm::plainReceiptProviders), plainProviders);
        printer.fiscal = true;
        writeTemplate(QStringLiteral("check_payment_kkm.tmp"), QStringLiteral("Fiscal %%transactionID%%"));
        // The template follows the printer and the sale follows the flag. That is why the rows
        // without a sale still print the text "Fiscal 1234".
        const QString path = plugin->saveReceipt();
        plugin->printReceipt(path, fiscalFlag, QStringLiteral("Mobile"), 100.5);
        if (sells)
            QCOMPARE(printer.calls, QStringList({"openBill", "printString:Fiscal 1234", "sell:Mobile:100.5",
                                                 "closeBill:100.5"}));
        else
            QCOMPARE(printer.calls,
                     QStringList({"printString:Fiscal 1234", "feed", "feed", "feed", "cut", "dispense"}));
        // Either way of printing records a single event.
        QCOMPARE(db.events.size(), 1);
    }

    void missingReceiptFile()
    {
        // Opening a file without a name makes Qt print this warning; the test expects it by its
        // exact text.
        QTest::ignoreMessage(QtWarningMsg, "QFSFileEngine::open: No file name specified");
        plugin->printReceipt(QString(), true, QStringLiteral("Mobile"), 10);
        QVERIFY(printer.calls.isEmpty());
        QVERIFY(db.events.isEmpty());
        QVERIFY(log.at(1).startsWith(QStringLiteral("Error printing check: error open file '':")));
        // Nothing reached the paper: the log tells the failure, not a print.
        QCOMPARE(log.last(), QStringLiteral("Error printing check: nothing was printed"));
        QVERIFY(!log.contains(QStringLiteral("Print complete.")));

        // A fiscal register still registers the sale, with an empty text.
        Settings::instance()->setStorageValue(
            Settings::keyPath<Setting::kkm>(Setting::kkm::plainReceiptProviders), QString());
        printer.fiscal = true;
        const QString empty = root->filePath(QStringLiteral("empty.check.txt"));
        // Creates the file with no content; the temporary QFile closes it at the end of the
        // statement. Opening it for reading then succeeds, which leads to the "is empty" message
        // and not the open error above.
        QFile(empty).open(QIODevice::WriteOnly);
        plugin->printReceipt(empty, true, QStringLiteral("Mobile"), 10);
        QVERIFY(log.contains(QStringLiteral("Error printing check: file '%1' is empty").arg(empty)));
        QCOMPARE(printer.calls, QStringList({"openBill", "printString:", "sell:Mobile:10", "closeBill:10"}));
    }

    // The roll ends after 10 of the receipt's 24 lines: the receipt is not
    // told as printed until paper is back.
    void receiptCutByPaperOut()
    {
        EscPosSimulator sim;
        QVERIFY(sim.isValid());
        for (const char* query : {"\x10\x04\x01", "\x10\x04\x02", "\x10\x04\x03", "\x10\x04\x04"})
            sim.setReply(QByteArray(query, 3), QByteArray("\x12", 1));
        // The real printer plug-in is loaded from the folder named in TARVIK_PLUGINS, so paper
        // status and printing pass through its own code.
        QPluginLoader loader(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS")) + QStringLiteral("/tmseries.plugin.so"));
        PrnDevice* tm = qobject_cast<PrnDevice*>(loader.instance());
        QVERIFY2(tm, qPrintable(loader.errorString()));
        QVERIFY(tm->port()->open(sim.portName()));
        // The payment plug-in was initialised before this with the address of devices, so it meets
        // the new printer when it next asks for one.
        devices.printer = tm;
        QStringList lines;
        // Numbered lines let the checks tell where the paper ended and that the reprint is
        // complete.
        for (int i = 1; i <= 24; ++i)
            lines << QStringLiteral("Line %1 of the receipt").arg(i);
        writeTemplate(QStringLiteral("check_payment.tmp"), lines.join(QLatin1Char('\n')));

        sim.runOutOfPaperAfter(10);
        plugin->printReceipt(true);
        QVERIFY(sim.isOutOfPaper());
        QCOMPARE(sim.paperLines().size(), 10);
        QCOMPARE(sim.paperLines().last().text, QByteArray("Line 10 of the receipt"));
        QCOMPARE(log.last(), QStringLiteral("Error printing check: receipt not finished, printer PAPER_OUT, paper PAPER_OUT"));
        QVERIFY(!log.contains(QStringLiteral("Print complete.")));
        // A receipt that was cut short leaves no "Bill printed" event; only the complete reprint
        // below adds one.
        QVERIFY(db.events.isEmpty());

        sim.loadPaper();
        sim.clearReceived();
        log.clear();
        plugin->printReceipt(true);
        // At least 24, as more lines may follow the text.
        QVERIFY(sim.paperLines().size() >= 24);
        QCOMPARE(sim.paperLines().at(23).text, QByteArray("Line 24 of the receipt"));
        QCOMPARE(log.last(), QStringLiteral("Print complete."));
        QCOMPARE(db.events.size(), 1);

        // The shared fake goes back first, so devices doesn't keep a pointer to the printer that
        // is deleted two lines below.
        devices.printer = &printer;
        tm->port()->close();
        delete loader.instance();
    }

    // A plug-in's own template reaches printReceipt(bool).
    void printUsesTheOverride()
    {
        class OwnTemplate : public TestPlugin
        {
        public:
            QString loadCheckTemplate() const override { return QStringLiteral("own %%providerName%%"); }
        } own;
        own.init(&db, nullptr, &devices, false);
        own.setPaymentRegister(&reg);
        // No template file exists in this test, so the printed text can only come from the
        // override. Its placeholder is filled from the register's sale like that of any other
        // template.
        own.printReceipt(false);
        QCOMPARE(printer.calls.first(), QStringLiteral("printString:own Mobile"));
    }
};

QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
