// Request documents of the payment gateway, byte for byte, with their
// signatures checked by the openssl tool against a key pair made here.
#include <support/tempapproot.h>

#include "uauthdata.h"
#include "ucreatequery.h"
#include "xmlnode.h"

#include <common/settings.h>
#include <cryptwrap/hashfunction.h>

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextCodec>

#include <functional>

// Lets a table row carry the call that builds its document, so documents() can treat all the
// request kinds alike.
Q_DECLARE_METATYPE(std::function<QString(UCreateQuery&)>)

namespace {
// Text is signed as Windows-1251 bytes although the document declares UTF-8. The expected digests
// here must go through the same conversion, or the rows with Cyrillic letters would differ.
QByteArray cp1251(const QString& text)
{
    return QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
}

QString hex(const QByteArray& data, CryptWrap::Hash hash)
{
    return QString::fromLatin1(CryptWrap::HashFunction::calc(data, hash).toHex());
}

Field field(const QString& name, const QString& value)
{
    Field f;
    f.name = name;
    f.userValue = value;
    return f;
}

// The account value has a space on either side, while the expected documents and signed texts
// contain plain \"12\": the builder has to trim it. The date is fixed in UTC so that the receipt
// line can be compared literally.
Payment samplePayment(double amount)
{
    Payment p;
    p.id = 15;
    p.provider.id = QStringLiteral("7");
    p.provider.fields << field(QStringLiteral("account"), QStringLiteral(" 12 "));
    p.amount = amount;
    p.postDate = QDateTime(QDate(2017, 6, 30), QTime(6, 43, 13), Qt::UTC);
    return p;
}
}

// The slots share one temporary root with the key files and the one Settings instance. auth()
// writes the settings a test depends on and builds a new UAuthData from them, which UCreateQuery
// then uses to sign its documents. A slot that changes a setting auth() does not write, such as
// the code page, must put it back itself.
class TestPaygateDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void documents_data();
    void documents();
    void signatureTypes_data();
    void signatureTypes();
    void passwordDigest();
    void missingKey();
    void keyErrors();
    void guidsAndSerial();
    void escapingAsDom_data();
    void escapingAsDom();

private:
    bool openssl(const QStringList& args);
    // The caller owns the returned object; the tests hold it in a QScopedPointer.
    UAuthData* auth(const QString& type, const QString& password = QStringLiteral("secret"));
    QString path(const QString& name) const { return m_root->filePath(name); }

    // Set in initTestCase, so path() can be used only from then on.
    QScopedPointer<TempAppRoot> m_root;
};

bool TestPaygateDocuments::openssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    // Prints the tool's output on failure, since a bare false would not tell a refused signature
    // from a wrong argument.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << "openssl" << args << p.readAllStandardError() << p.readAllStandardOutput();
        return false;
    }
    return true;
}

void TestPaygateDocuments::initTestCase()
{
    // Comes first because path() below reads through this pointer.
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
    QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", path("private.pem")}));
    QVERIFY(openssl({"pkey", "-in", path("private.pem"), "-pubout", "-out", path("public.pem")}));
}

UAuthData* TestPaygateDocuments::auth(const QString& type, const QString& password)
{
    using namespace Setting;
    // Settings are stored, saved and read back by fromSettings, so the tests take the same way
    // from setting to signature as a configured service. The phrase is Cyrillic on purpose of the
    // code page: its bytes differ between Windows-1251 and UTF-8, so a wrong conversion changes
    // the md5 and sha512_hex signatures.
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::pointId), QStringLiteral("4711"));
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::login), QStringLiteral("kiosk"));
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::password), password);
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::md5Phrase), QStringLiteral("фраза"));
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::privateKeyPath), path("private.pem"));
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::publicKeyPath), path("public.pem"));
    s->setStorageValue(Settings::keyPath<Setting::auth>(auth::signatureType), type);
    s->save();
    return UAuthData::fromSettings(s);
}

void TestPaygateDocuments::documents_data()
{
    QTest::addColumn<std::function<QString(UCreateQuery&)>>("build");
    // The signed text without its end: documents() appends the guid, which is new for each
    // document, and then the phrase.
    QTest::addColumn<QString>("signedPrefix");
    // What stands between the header and the closing request tag, with its line breaks and
    // one-space indents.
    QTest::addColumn<QString>("body");

    // The second argument is added to the amount: 100 and 2 give the user amount 102.00. The
    // signed text strings the values together without separators: Tarvik, 15, 7, 100.00, 102.00,
    // the date, then account and 12.
    QTest::newRow("payment") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.paymentQuery(samplePayment(100), 2); })
                             << QStringLiteral("Tarvik157100.00102.002017-06-30T06:43:13account12")
                             << QStringLiteral(" <tarvik>\n"
                                               "  <payment id=\"15\" provider=\"7\" amount=\"100.00\" user_amount=\"102.00\">\n"
                                               "   <receipt date=\"2017-06-30T06:43:13\"/>\n"
                                               "   <field name=\"account\">12</field>\n"
                                               "  </payment>\n"
                                               " </tarvik>\n");
    // With amount and addition both zero the user amount is left out of the document and of the
    // signed text alike, so only one 0.00 stands between the provider 7 and the date.
    QTest::newRow("payment without user amount") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.paymentQuery(samplePayment(0), 0); })
                                                 << QStringLiteral("Tarvik1570.002017-06-30T06:43:13account12")
                                                 << QStringLiteral(" <tarvik>\n"
                                                                   "  <payment id=\"15\" provider=\"7\" amount=\"0.00\">\n"
                                                                   "   <receipt date=\"2017-06-30T06:43:13\"/>\n"
                                                                   "   <field name=\"account\">12</field>\n"
                                                                   "  </payment>\n"
                                                                   " </tarvik>\n");
    // The signed text has the field value as entered, while the document escapes the ampersand and
    // the opening bracket and leaves the closing one. The addition may be negative: 10.5 and -0.25
    // give 10.25. Unlike a payment, a check has no receipt line.
    QTest::newRow("check with cyrillic and markup") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) {
        Provider p;
        p.id = QStringLiteral("9");
        p.fields << field(QStringLiteral("fio"), QStringLiteral("Иванов & <Ко>"))
                 << field(QStringLiteral("sum"), QStringLiteral("-"));
        return q.checkQuery(p, 16, 10.5, -0.25);
    }) << QStringLiteral("Check16910.5010.25fioИванов & <Ко>sum-")
       << QStringLiteral(" <check timeout=\"700\">\n"
                         "  <payment id=\"16\" provider=\"9\" amount=\"10.50\" user_amount=\"10.25\">\n"
                         "   <field name=\"fio\">Иванов &amp; &lt;Ко></field>\n"
                         "   <field name=\"sum\">-</field>\n"
                         "  </payment>\n"
                         " </check>\n");
    // The signed text ends in a 0 after the id 15 that the document itself does not show.
    QTest::newRow("status") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) { return q.statusQuery(15); })
                            << QStringLiteral("Status150")
                            << QStringLiteral(" <status>\n  <payment id=\"15\"/>\n </status>\n");
    QTest::newRow("vouchers") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.vouchersQuery(QStringLiteral("301")); })
                              << QStringLiteral("Vouchers301") << QStringLiteral(" <vouchers provider=\"301\"/>\n");
    QTest::newRow("init") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) { return q.initQuery(); })
                          << QStringLiteral("Init") << QStringLiteral(" <init/>\n");
    QTest::newRow("rates") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) { return q.ratesQuery(); })
                           << QStringLiteral("Rates") << QStringLiteral(" <rates/>\n");
    QTest::newRow("commissions") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.commissionsQuery(); })
                                 << QStringLiteral("Commissions") << QStringLiteral(" <commissions/>\n");
    QTest::newRow("provlist normal") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.providerListQuery(1); })
                                     << QStringLiteral("Provlistnormal") << QStringLiteral(" <provlist logos=\"normal\"/>\n");
    QTest::newRow("provlist small") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.providerListQuery(0); })
                                    << QStringLiteral("Provlistsmall") << QStringLiteral(" <provlist logos=\"small\"/>\n");
    // Only 1 and 0 have a name. For another number the request is still built, but no name enters
    // the attribute or the signed text.
    QTest::newRow("provlist other") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.providerListQuery(5); })
                                    << QStringLiteral("Provlist") << QStringLiteral(" <provlist logos=\"\"/>\n");
    QTest::newRow("balance") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) { return q.balanceQuery(); })
                             << QStringLiteral("Balance") << QStringLiteral(" <balance/>\n");
    QTest::newRow("getMaxId") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) { return q.getMaxIdQuery(); })
                              << QStringLiteral("GetMaxId") << QStringLiteral(" <getMaxId/>\n");
    QTest::newRow("attributes") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.attributesQuery(); })
                                << QStringLiteral("Attributes") << QStringLiteral(" <attributes/>\n");
    // The flag changes two places: the attribute in the document and the first word of the signed
    // text, AsyncPay or Pay. The numbers 3 and 900 follow without a separator.
    QTest::newRow("pay async") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.payQuery(3, 900, true); })
                               << QStringLiteral("AsyncPay3900")
                               << QStringLiteral(" <pay async=\"true\">\n  <payment id=\"3\" pt_id=\"900\"/>\n </pay>\n");
    QTest::newRow("pay") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) { return q.payQuery(3, 900, false); })
                         << QStringLiteral("Pay3900")
                         << QStringLiteral(" <pay async=\"false\">\n  <payment id=\"3\" pt_id=\"900\"/>\n </pay>\n");
    // The session element is found below another root and copied with its children. Only its two
    // attributes, c1 and s2, enter the signed text; the item does not.
    QTest::newRow("session") << std::function<QString(UCreateQuery&)>([](UCreateQuery& q) {
        return q.sessionQuery(QStringLiteral("<x><session client=\"c1\" scope=\"s2\"><item>v</item></session></x>"));
    }) << QStringLiteral("Sessionc1s2")
       << QStringLiteral(" <session client=\"c1\" scope=\"s2\">\n  <item>v</item>\n </session>\n");
    // Input that cannot be parsed gives a complete, signed request with the header alone, not an
    // empty result.
    QTest::newRow("session without session element") << std::function<QString(UCreateQuery&)>(
        [](UCreateQuery& q) { return q.sessionQuery(QStringLiteral("not xml")); })
                                                     << QStringLiteral("Session") << QString();
}

void TestPaygateDocuments::documents()
{
    QFETCH(std::function<QString(UCreateQuery&)>, build);
    QFETCH(QString, signedPrefix);
    QFETCH(QString, body);
    // The md5 type is used because its signature can be worked out again here from the phrase,
    // without a key.
    QScopedPointer<UAuthData> data(auth(QStringLiteral("md5")));
    UCreateQuery query(data.data());
    const QString doc = build(query);

    // The guid differs from document to document, so it is taken from the result and then put into
    // the expected text and signature.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("guid=\"([0-9a-f-]{36})\"")).match(doc);
    QVERIFY2(m.hasMatch(), qPrintable(doc));
    const QString guid = m.captured(1);
    // The order counts: prefix, guid, phrase, and the conversion to Windows-1251 is applied to the
    // joined text.
    const QString signature = hex(cp1251(signedPrefix + guid + QStringLiteral("фраза")), CryptWrap::Md5);
    const QString password = QString::fromLatin1(CryptWrap::HashFunction::calc("secret", CryptWrap::Sha1).toBase64());
    // The four values are filled in by a single arg call, which does not look for place markers
    // inside a value already inserted. The body is appended afterwards and so is not searched for
    // them either.
    const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<request guid=\"%1\" xmlns=\"https://gate.vorny.net/xsd/Request.xsd\">\n"
                                            " <header>\n"
                                            "  <point serial=\"%2\">4711</point>\n"
                                            "  <login>kiosk</login>\n"
                                            "  <password>%3</password>\n"
                                            "  <signature type=\"md5\">%4</signature>\n"
                                            "  <client>tarvik2</client>\n"
                                            " </header>\n")
                                 .arg(guid, UCreateQuery::machineSerial(), password, signature)
                             + body + QStringLiteral("</request>\n");
    QCOMPARE(doc, expected);
}

void TestPaygateDocuments::signatureTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("capi") << "capi";
    QTest::newRow("md5") << "md5";
    QTest::newRow("pwd") << "pwd";
    QTest::newRow("sha512_hex") << "sha512_hex";
    QTest::newRow("rsa_sha512_base64") << "rsa_sha512_base64";
    QTest::newRow("unknown") << "gost";
}

void TestPaygateDocuments::signatureTypes()
{
    QFETCH(QString, type);
    QScopedPointer<UAuthData> data(auth(type));
    // Contains Cyrillic letters, so that each type is tested on bytes that depend on the code
    // page.
    const QString text = QStringLiteral("Status150Абв-guid");
    QString signature;
    QString typeName;
    const int rc = data->sign(text, signature, typeName);
    if (type == QLatin1String("gost")) {
        // An unknown type is refused with -1 and leaves both output texts as they were; missingKey
        // shows the other failure code, -3.
        QCOMPARE(rc, -1);
        QVERIFY(signature.isEmpty() && typeName.isEmpty());
        return;
    }
    QCOMPARE(rc, 0);
    QCOMPARE(typeName, type);
    // This type counts as success with no signature at all, so an empty signature alone does not
    // mean failure.
    if (type == QLatin1String("pwd")) {
        QVERIFY(signature.isEmpty());
    } else if (type == QLatin1String("md5")) {
        QCOMPARE(signature, hex(cp1251(text + QStringLiteral("фраза")), CryptWrap::Md5));
    } else if (type == QLatin1String("sha512_hex")) {
        QCOMPARE(signature, hex(cp1251(text + QStringLiteral("фраза")), CryptWrap::Sha512));
        // SHA-512 gives 64 bytes, written as two hex digits each.
        QCOMPARE(signature.size(), 128);
    } else {
        // The RSA signatures cover the Windows-1251 bytes; capi's come in reverse byte order.
        QByteArray raw = QByteArray::fromBase64(signature.toLatin1());
        QVERIFY(!raw.isEmpty());
        // CryptoAPI stores an RSA signature with the lowest byte first, and openssl expects the
        // highest first, so the bytes are turned round before the check.
        if (type == QLatin1String("capi"))
            std::reverse(raw.begin(), raw.end());
        QFile sig(path("sig.bin"));
        QVERIFY(sig.open(QIODevice::WriteOnly));
        sig.write(raw);
        // Closing flushes the bytes to disk; openssl reads the file as a separate process.
        sig.close();
        QFile dataFile(path("data.bin"));
        QVERIFY(dataFile.open(QIODevice::WriteOnly));
        // The bare text without the phrase: with the RSA types the key takes its place.
        dataFile.write(cp1251(text));
        dataFile.close();
        // The capi type signs an MD5 digest, the other RSA type SHA-512. With the wrong digest
        // openssl exits with an error and openssl() returns false.
        const QString digest = type == QLatin1String("capi") ? QStringLiteral("-md5") : QStringLiteral("-sha512");
        QVERIFY(openssl({"dgst", digest, "-verify", path("public.pem"), "-signature", path("sig.bin"), path("data.bin")}));
    }
}

void TestPaygateDocuments::passwordDigest()
{
    QScopedPointer<UAuthData> empty(auth(QStringLiteral("pwd"), QString()));
    // Without a password there is still a digest, that of no bytes: 20 bytes of SHA-1 make 28
    // characters in base64.
    QCOMPARE(empty->passwordHash(), QStringLiteral("2jxv1g1nWw0hTu/nzXZLeN/RZqe="));
    QScopedPointer<UAuthData> cyr(auth(QStringLiteral("pwd"), QStringLiteral("пароль")));
    // The six letters are six bytes in Windows-1251 but twelve in UTF-8, so this value and the one
    // at the end of the test cannot be mixed up.
    QCOMPARE(cyr->passwordHash(),
             QString::fromLatin1(CryptWrap::HashFunction::calc(cp1251(QStringLiteral("пароль")), CryptWrap::Sha1).toBase64()));
    // The code page is a setting.
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::signatureCodePage), "UTF-8");
    QScopedPointer<UAuthData> utf(UAuthData::fromSettings(Settings::instance()));
    // Restored before the comparison, because a failing QCOMPARE leaves the function and would
    // hand UTF-8 to the later tests. It also shows that the object keeps the code page it was
    // created with.
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::signatureCodePage), "Windows-1251");
    QCOMPARE(utf->passwordHash(),
             QString::fromLatin1(CryptWrap::HashFunction::calc(QStringLiteral("пароль").toUtf8(), CryptWrap::Sha1).toBase64()));
}

void TestPaygateDocuments::missingKey()
{
    // Written without auth(), which would set the path of the good key again. The path stays
    // changed after this test; the next call of auth() puts it right.
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::signatureType), "capi");
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::auth>(Setting::auth::privateKeyPath),
                                          path("none.pem"));
    QScopedPointer<UAuthData> data(UAuthData::fromSettings(Settings::instance()));
    // A value set beforehand shows whether a failed signing touches the output. It must stay,
    // while the type name is filled in although the result is -3.
    QString signature = QStringLiteral("kept");
    QString typeName;
    QCOMPARE(data->sign(QStringLiteral("Init"), signature, typeName), -3);
    QCOMPARE(typeName, QStringLiteral("capi"));
    QCOMPARE(signature, QStringLiteral("kept"));
    UCreateQuery query(data.data());
    // The document is still built, naming the type in an empty signature element. So a key that
    // cannot be loaded does not stop requests; they go out unsigned.
    QVERIFY(query.initQuery().contains(QStringLiteral("<signature type=\"capi\"/>")));
}

void TestPaygateDocuments::keyErrors()
{
    UAuthData data;
    QStringList errors;
    // Collects the texts in the order they are emitted, one for each of the three failing calls
    // below.
    connect(&data, &UAuthData::uadError, [&errors](QString e) { errors << e; });
    QVERIFY(!data.loadKey(QString(), QStringLiteral("private")));
    QVERIFY(!data.loadKey(path("missing.pem"), QStringLiteral("public")));
    QFile junk(path("junk.pem"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("no key");
    junk.close();
    QVERIFY(!data.loadKey(path("junk.pem"), QStringLiteral("private")));
    // The second argument of loadKey appears in the first and third texts only; a file that does
    // not exist is reported by its path, whichever key was meant.
    QCOMPARE(errors, QStringList({QStringLiteral("private key path '' empty"),
                                  path("missing.pem") + QStringLiteral(" key file not exist"),
                                  QStringLiteral("Can`t load private key (%1)").arg(path("junk.pem"))}));
    // What the handler logs: the same, with the way the file was read.
    QCOMPARE(data.keyErrors, QStringList({errors.at(0), errors.at(1),
                                          errors.at(2) + QStringLiteral(": cannot be read as PEM")}));
}

void TestPaygateDocuments::guidsAndSerial()
{
    QScopedPointer<UAuthData> data(auth(QStringLiteral("pwd")));
    UCreateQuery query(data.data());
    const QRegularExpression guid(QStringLiteral("guid=\"([^\"]*)\""));
    // Both come from the same query object, so a guid is made for each document and not for each
    // object.
    const QString a = guid.match(query.initQuery()).captured(1);
    const QString b = guid.match(query.initQuery()).captured(1);
    QVERIFY(a != b);
    // Lower case and without the braces that QUuid would put around it, as the pattern in
    // documents() also expects.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")).match(a).hasMatch());
    // The serial is 32 upper-case hex digits, and a second call must return the same ones.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(UCreateQuery::machineSerial()).hasMatch());
    QCOMPARE(UCreateQuery::machineSerial(), UCreateQuery::machineSerial());
}

void TestPaygateDocuments::escapingAsDom_data()
{
    // The values pick out characters that attributes and element text may treat differently:
    // quotes, the end mark of a CDATA section, tab, line feed and carriage return.
    QTest::addColumn<QString>("value");
    QTest::newRow("markup") << QStringLiteral("Иванов & <Ко> \"x\" 'y'");
    QTest::newRow("cdata end") << QStringLiteral("a]]>b ]>c");
    QTest::newRow("white space") << QStringLiteral("a\tb\nc\rd");
    QTest::newRow("empty") << QString();
}

void TestPaygateDocuments::escapingAsDom()
{
    // A document must read exactly as the DOM writer would write it.
    QFETCH(QString, value);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("payment"));
    // The same value goes into an attribute and into a text, so one row covers both ways of
    // escaping.
    root.setAttribute(QStringLiteral("name"), value);
    QDomElement field = doc.createElement(QStringLiteral("field"));
    root.appendChild(field);
    // With no value the DOM element stays without a child and is written as a closed tag. XmlNode
    // gets setText in either case and has to come to the same form by itself.
    if (!value.isEmpty())
        field.appendChild(doc.createTextNode(value));
    doc.appendChild(root);
    XmlNode node(QStringLiteral("payment"));
    node.attr(QStringLiteral("name"), value).add(XmlNode(QStringLiteral("field")).setText(value));
    // The argument 1 is the indent per level, the same single space the expected documents above
    // are written with.
    QCOMPARE(node.toString(), doc.toString(1));
}

QTEST_GUILESS_MAIN(TestPaygateDocuments)
#include "tst_paygatedocuments.moc"
