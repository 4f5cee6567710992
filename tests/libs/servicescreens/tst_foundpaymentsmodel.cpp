/*
 * Checks the table a payment search fills: the text of each column, and how the last column is
 * built from a row's XML data text. In the data-driven test QDomDocument works out the expected
 * cell, so the model is held to a DOM parser's reading of the same text. A second test fixes the
 * column order with literal values and covers a hit that brings its fields ready-made. Both build
 * their hits with payment() and hand them over through setPayments() before reading a cell.
 */
#include <foundpaymentsmodel.h>

#include <QDomDocument>
#include <QtTest>

// The payment search's rows: each row's data text read into its "Data" cell
// when the cell is asked for.
class TestFoundPaymentsModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test by the _data suffix and runs the test once for each
    // row added here.
    void dataCellReadsTheDocument_data();
    void dataCellReadsTheDocument();
    void cellsInColumnOrder();
};

namespace {

// Builds a hit that varies only in id and data; the fields list stays as FoundPayment creates it,
// so a test that needs one sets it afterwards.
FoundPayment payment(const QString& id, const QString& data)
{
    FoundPayment p;
    p.id = id;
    p.provider = QStringLiteral("prv7");
    p.amount = QStringLiteral("100");
    p.state = QStringLiteral("PsOk");
    p.date = QStringLiteral("01.12.2026 12:30:05");
    p.data = data;
    return p;
}

}

void TestFoundPaymentsModel::dataCellReadsTheDocument_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("as the kiosk writes it")
        << "<data>\n <field name=\"account\">42</field>\n <field name=\"sum\">1 000</field>\n</data>\n";
    QTest::newRow("no fields") << "<data/>\n";
    QTest::newRow("empty value") << "<data>\n <field name=\"account\"/>\n <field name=\"x\">42</field>\n</data>\n";
    QTest::newRow("entities") << "<data><field name=\"a&quot;b&lt;\">42 &lt;&amp;&gt; &apos;x&apos;</field></data>";
    QTest::newRow("blank between entities") << "<data><field name=\"a\">&lt; &gt;</field></data>";
    QTest::newRow("character references") << "<data><field name=\"a\">42 &#65;&#x42;</field></data>";
    QTest::newRow("single quotes, blanks") << "<data >\t<field  name = '42' >v</field ></data >";
    // Every child element of the root counts, whatever its tag, and a missing name gives an empty
    // one: the expected cell is ":42;n:;m:x;".
    QTest::newRow("other tags, no name") << "<root><f>42</f><g name=\"n\"/><h id=\"1\" name=\"m\">x</h></root>";
    // text() joins the text of nested elements too, so the expected value is "42!".
    QTest::newRow("nested element") << "<data><field name=\"a\">4<b>2</b>!</field></data>";
    QTest::newRow("nested blanks") << "<data><field name=\"a\">4 <b> </b> 2</field></data>";
    QTest::newRow("CDATA") << "<data><field name=\"a\"><![CDATA[<42>]]></field></data>";
    QTest::newRow("blank CDATA") << "<data><field name=\"a\"><![CDATA[ ]]></field></data>";
    QTest::newRow("comment") << "<data><!-- 42 --><field name=\"a\">4<!-- x -->2</field></data>";
    QTest::newRow("prolog") << "<?xml version=\"1.0\"?>\n<data><field name=\"a\">42</field></data>";
    QTest::newRow("namespace prefix") << "<data xmlns:k=\"urn:k\"><k:field k:name=\"a\" name=\"b\">42</k:field></data>";
    QTest::newRow("blank value") << "<data><field name=\"a\">  </field><field name=\"b\">42</field></data>";
    QTest::newRow("line ends") << "<data><field name=\"a\tb\nc\">4\r\n2</field></data>";
    QTest::newRow("unicode") << QString::fromUtf8("<data><field name=\"счёт\">Иванов 42 \xF0\x9F\x98\x80</field></data>");
    QTest::newRow("mismatched tags") << "<data><field name=\"a\">42</fild></data>";
    QTest::newRow("cut short") << "<data><field name=\"a\">42</field>";
    QTest::newRow("two roots") << "<data><field name=\"a\">42</field></data><data/>";
    QTest::newRow("bare ampersand") << "<data><field name=\"a\">4&2</field></data>";
    QTest::newRow("undeclared entity") << "<data><field name=\"a\">4&nbsp;2</field></data>";
    QTest::newRow("not XML") << "account=42";
    QTest::newRow("empty") << "";
}

// The cell shows the fields a document of the data text holds, however the
// text is written, also when asked for again.
void TestFoundPaymentsModel::dataCellReadsTheDocument()
{
    QFETCH(QString, data);
    QString expected;
    QDomDocument doc;
    // When the parser refuses the text, expected stays empty, so the cell must be empty as well
    // and not show the fields read before the error.
    if (doc.setContent(data)) {
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            expected += e.attribute(QStringLiteral("name")) + QLatin1Char(':') + e.text() + QLatin1Char(';');
    }
    FoundPaymentsModel model("PaySearchForm");
    // The text under test sits in row 1 behind a different document in row 0, so a cell that mixed
    // up its rows would show.
    model.setPayments({payment("1", QStringLiteral("<data><field name=\"x\">other</field></data>")),
                       payment("2", data)});
    const QModelIndex cell = model.index(1, 5);
    QCOMPARE(cell.data().toString(), expected);
    // The second read must give the same text as the first; row 0 is read last, after row 1 has
    // been asked for twice.
    QCOMPARE(cell.data().toString(), expected);
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("x:other;"));
}

// Id, provider, amount, state, post date, data; a hit without a data text
// shows the fields it was given.
void TestFoundPaymentsModel::cellsInColumnOrder()
{
    FoundPayment given = payment("13", QString());
    // With a null data text the cell is built from these pairs, in list order:
    // "account:555;name:Ann;".
    given.fields = {{QStringLiteral("account"), QStringLiteral("555")}, {QStringLiteral("name"), QStringLiteral("Ann")}};
    FoundPaymentsModel model("PaySearchForm");
    model.setPayments({payment("12", QStringLiteral("<data><field name=\"account\">7</field></data>")), given});
    QCOMPARE(model.columnCount(), 6);
    const QStringList first = {"12", "prv7", "100", "PsOk", "01.12.2026 12:30:05", "account:7;"};
    const QStringList second = {"13", "prv7", "100", "PsOk", "01.12.2026 12:30:05", "account:555;name:Ann;"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(model.index(0, c).data().toString(), first.at(c));
        QCOMPARE(model.index(1, c).data().toString(), second.at(c));
    }
    // The id is handed over as the text "13" and comes back as a number; QCOMPARE wants both sides
    // of one type, hence the LL.
    QCOMPARE(model.paymentId(1), 13LL);
    // Setting payments replaces the former rows, so an empty list leaves none.
    model.setPayments({});
    QCOMPARE(model.rowCount(), 0);
}

// The model needs no window, so a core application is enough. The moc include below supplies the
// meta-object code for the class declared in this source file.
QTEST_GUILESS_MAIN(TestFoundPaymentsModel)
#include "tst_foundpaymentsmodel.moc"
