// Every receipt template that dbsetup ships, filled with long values of the
// kind a kiosk prints, goes through the TM-T88 II's plug-in at 80 mm: no line
// may be wider than the paper, where the printer would wrap it in the middle
// of a word.
#include "printerplugin.h"

#include <simulators/escpossimulator.h>
#include <support/tempapproot.h>

#include <common/currencyutility.h>
#include <common/settings.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QtTest>

namespace {

const QByteArray kModel = hex("1d 49 01");
const QByteArray kTmT88II = hex("20");

QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

QString grouped(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, true);
}

QString templatesFolder()
{
    return qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/tools/dbsetup/templates/");
}

// The long values a kiosk's receipts carry: dealer texts at the length an
// operator writes them, the sample catalogue's longest provider name, sums
// in the millions, and the blocks the programs and plug-ins fill in, in the
// shape they give them. A fiscal register's template gets its blocks
// without the printer tags.
QMap<QString, QString> values(bool fiscal)
{
    const QString sep = fiscal ? QStringLiteral(": ") : QStringLiteral(": [jb]");
    const QString js = fiscal ? QStringLiteral(" ") : QStringLiteral("[js]");
    const QString br = fiscal ? QString() : QStringLiteral("[br][br]");
    const QString eol = QStringLiteral("\r\n");
    QMap<QString, QString> v;
    v["paySystem"] = "Northern Lights Payment Services";
    v["person"] = "Northwind Kiosk Networks Ltd";
    v["officeAddress"] = "27 Harbour View Road, Office 1204";
    v["INN"] = "7707083893";
    v["tpin"] = "770701001";
    v["address"] = "Central Station, Hall B, Platform 4";
    v["phone"] = "+7 800 555-35-35";
    v["pointID"] = "4711";
    v["userID"] = "1";
    v["transactionID"] = "100000012345";
    v["sessionID"] = "100000012340";
    v["dateTime"] = "28.12.2026 23:59:59";
    v["providerName"] = "Horizon Wireless Communications Group";
    v["amount"] = money(15000);
    v["commission"] = money(1250.5);
    v["toPay"] = money(13749.5) + eol + "The rest of means" + sep + money(9.99);
    v["toDebited"] = money(15000);
    v["new_amount"] = money(700);
    v["fieldList"] = "Phone number" + sep + "9161234567" + eol + "Account number" + sep + "40817810099910004312"
                     + eol + "Token number" + sep + "1234 **** 9012 " + eol + "Transfer ID" + sep
                     + "TR-2026-000012345" + eol;
    v["quendal_attributes"] = "Reference: 8800123456" + br + eol + "Not paid out: " + money(700) + br + eol;
    v["quendal_pin"] = "1234 5678 9012 3456 ";
    v["quendal_terminalID"] = "Terminal ID: 4711";
    v["quendal_paymentID"] = "Transaction ID: 100000012345";
    v["pay_date"] = "28-Dec-2026";
    v["pay_time"] = "23:59";
    v["second_receipt_start"] = QString(); // as with a new bar code: both parts print

    // The collection.
    const QString table = "Coins:" + eol + money(10).rightJustified(8) + js + "  250 |     0" + eol + "Count:" + js
                          + "250 | 0" + eol + "Summ:" + js + grouped(2500) + " | " + grouped(0) + eol + js + eol
                          + "Bills:" + eol + money(5000).rightJustified(8) + js + " 1 250 |    12" + eol + "Count:"
                          + js + "1 250 | 12" + eol + "Summ:" + js + grouped(6250000) + " | " + grouped(60000)
                          + eol + js + eol;
    v["collector"] = "Default collector";
    v["encashmentId"] = "1024";
    v["tarvikId"] = "100000012345";
    v["startDate"] = "27.12.2026 08:00";
    v["endDate"] = "28.12.2026 23:59";
    v["collector_statistic"] = table;
    v["client_statistic"] = table;
    v["collector_total_count"] = v["client_total_count"] = "1 500 | 12";
    v["collector_total_summ"] = v["client_total_summ"] = grouped(6252500) + " | " + grouped(60000);
    // The builder's own heading of this block (45 characters) is wider than
    // the big font's line: the receipt printer's template prints the block in
    // the small font, while a fiscal register's text has no fonts to switch,
    // so its row leaves the heading out.
    v["not_registered_operations"] =
        (fiscal ? QString() : QStringLiteral("These notes wasn't used to insert or dispense") + eol)
        + (fiscal ? QStringLiteral("Nominal     inserted | dispensed") : QStringLiteral("[b]Nominal[js]inserted | dispensed[/b]"))
        + eol + "Bills:" + eol + money(100).rightJustified(8) + js + "    3 |     0" + eol + js + eol + "Total count:" + js
        + "3 | 0" + eol + "Total summ:" + js + grouped(300) + " | " + grouped(0) + eol
        + (fiscal ? QString(22, QLatin1Char('-')) : QStringLiteral("[fs]-"));
    v["statistic_total_count"] = "3 000 | 24";
    v["statistic_total_summ"] = "12 505 000.00 | 120 000.00";
    v["to_pay"] = "1 250 000.00";
    v["unused_funds"] = "12 345.50";
    v["cassettes_current_state"] = "Dispenser cassette 1" + eol + money(5000).rightJustified(8) + js + "  900" + eol
                                   + "Count:" + js + "900" + eol + "Summ:" + js + "4 500 000.00" + eol + eol
                                   + "Bill validator" + eol + money(1000).rightJustified(8) + js + " 1 200" + eol
                                   + "Count:" + js + "1 200" + eol + "Summ:" + js + "1 200 000.00" + eol;
    v["current_total_count"] = "2 100";
    v["surrent_total_summ"] = "5 700 000.00";
    return v;
}

} // namespace

class TestShippedTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fitsThePaper_data();
    void fitsThePaper();

private:
    QScopedPointer<TempAppRoot> m_root;
    PrinterPlugin m_plugin{QStringLiteral("tmseries")};
    PrnDevice* m_printer = nullptr;
    QScopedPointer<EscPosSimulator> m_sim;
};

void TestShippedTemplates::initTestCase()
{
    m_root.reset(new TempAppRoot);
}

void TestShippedTemplates::cleanup()
{
    if (m_printer)
        m_printer->port()->close();
    m_sim.reset();
}

void TestShippedTemplates::fitsThePaper_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("big");
    QTest::addColumn<int>("small");
    const QStringList names = QDir(templatesFolder()).entryList({QStringLiteral("*.tmp")}, QDir::Files, QDir::Name);
    QVERIFY2(names.size() > 1, qPrintable(templatesFolder()));
    using Setting::devices;
    // The line widths the kiosk sets from its settings, and none (the
    // printer's own for its paper).
    const int big = Settings::instance()->getValue<devices>(devices::bigCharCount).toInt();
    const int small = Settings::instance()->getValue<devices>(devices::smallCharCount).toInt();
    for (const QString& name : names) {
        QTest::newRow(qPrintable(name + QStringLiteral(", the kiosk's widths"))) << name << big << small;
        QTest::newRow(qPrintable(name + QStringLiteral(", the printer's widths"))) << name << 0 << 0;
    }
}

void TestShippedTemplates::fitsThePaper()
{
    QFETCH(QString, name);
    QFETCH(int, big);
    QFETCH(int, small);

    QFile file(templatesFolder() + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    const QMap<QString, QString> filled = values(name.contains(QLatin1String("_kkm")));
    static const QRegularExpression placeholder(QStringLiteral("%%([^%]*)%%"));
    QStringList unknown;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QString key = it.next().captured(1);
        if (!filled.contains(key))
            unknown << key;
    }
    // A key of a new template needs its long value above.
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(", "))));
    for (auto it = filled.constBegin(); it != filled.constEnd(); ++it)
        text.replace(QStringLiteral("%%") + it.key() + QStringLiteral("%%"), it.value());

    m_sim.reset(new EscPosSimulator);
    QVERIFY(m_sim->isValid());
    m_printer = m_plugin.fresh();
    QVERIFY2(m_printer, qPrintable(m_plugin.errorString()));
    QVERIFY(m_printer->port()->open(m_sim->portName()));
    m_printer->setPaperWidth(80);
    m_sim->setReply(kModel, kTmT88II);
    QCOMPARE(m_printer->model(), QStringLiteral("Epson TM-T88 II"));
    m_printer->setBigCharCount(big);
    m_printer->setSmallCharCount(small);
    m_sim->clearReceived();

    m_printer->printString(text);
    // printString ends with its line end.
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->received().endsWith("\n\r"), 30000);

    const QList<EscPosSimulator::PaperLine> lines = m_sim->paperLines();
    QVERIFY(lines.size() > 5);
    QStringList over;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].dots > EscPosSimulator::kPaperDots80mm)
            over << QStringLiteral("line %1 (%2 dots): %3")
                        .arg(i + 1)
                        .arg(lines[i].dots)
                        .arg(QTextCodec::codecForName("IBM 866")->toUnicode(lines[i].text));
    }
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestShippedTemplates)
#include "tst_shippedtemplates.moc"
