/*
 * Checks the payment record with its keyed hash, the text its fields are stored as, the table of
 * payment states, the saved form of a server's response status and the names of signature types.
 * The hash tests first make a temporary root, because hashing reads the key file in that root's
 * database folder and creates it when absent. They all hash the same sample payment, so a
 * different result means a different key or changed data. The program can also be started with
 * --print-hash, when it only prints the sample's hash; the concurrency test uses this to run
 * several processes against one root.
 */
#include <common/applicationpaths.h>
#include <common/payment.h>
#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>
#include <common/signaturetype.h>
#include <support/tempapproot.h>

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

// Returns the same values on every call, so hashes taken in different processes or roots can be
// compared. The three fields cover the cases of the stored text: a value with spaces around it, an
// empty optional field and an empty required one.
Payment samplePayment()
{
    Payment p;
    p.id = 42;
    p.provider.id = QStringLiteral("0107");
    Field account;
    account.name = QStringLiteral("account");
    account.userValue = QStringLiteral(" 9161234567 ");
    Field comment;
    comment.name = QStringLiteral("comment");
    Field name;
    name.name = QStringLiteral("fio");
    name.required = true;
    p.provider.fields << account << comment << name;
    p.amount = 100.0;
    p.commission = 5.5;
    return p;
}

// Asks for the database folder on each call, so the result follows the temporary root in force; a
// path kept from an earlier root would point to the wrong key.
QString keyPath()
{
    return ApplicationPaths::getInstance()->dbPath() + QLatin1String(Payment::keyFileName);
}

} // namespace

class TestPayment : public QObject
{
    Q_OBJECT
private slots:
    void stateTable_data();
    void stateTable();
    void stateNamesAreUniqueAndResolve();
    void hashDetectsTampering_data();
    void hashDetectsTampering();
    void hashIgnoresPostDateAndUsesStoredData();
    void dataTextEscapesAsDom_data();
    void dataTextEscapesAsDom();
    void keyFileIsCreatedOncePrivately();
    void concurrentProgramsShareOneKey();
    void damagedKeyIsNotReplaced();
    void responseStatusRoundTrip();
    void responseStatusCodes_data();
    void responseStatusCodes();
    void signatureTypes_data();
    void signatureTypes();
};

void TestPayment::dataTextEscapesAsDom_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "account" << "9001" << " <field name=\"account\">9001</field>";
    // A quote is escaped only in the attribute, where it would end the value; a lone > stays as it
    // is in both places.
    QTest::newRow("quotes and >") << "a>\"b\"" << "say \"hi\" > it's"
                                  << " <field name=\"a>&quot;b&quot;\">say \"hi\" > it's</field>";
    // Here the > must be escaped, because XML does not allow it directly after ]] in text.
    QTest::newRow("markup") << "x&y" << "x&y<z ]]>" << " <field name=\"x&amp;y\">x&amp;y&lt;z ]]&gt;</field>";
    // A parser would turn a bare tab in an attribute into a space and a bare carriage return in
    // text into a line feed, so both are written as character references. The line feed in the
    // text survives parsing and stays.
    QTest::newRow("line breaks") << "l\tn" << "l1\nl2\rl3"
                                 << " <field name=\"l&#x9;n\">l1\nl2&#xd;l3</field>";
    QTest::newRow("cyrillic") << QString::fromUtf8("имя") << QString::fromUtf8("Иванов")
                              << QString::fromUtf8(" <field name=\"имя\">Иванов</field>");
}

void TestPayment::dataTextEscapesAsDom()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, line);
    Field f;
    f.name = name;
    f.userValue = value;
    QCOMPARE(Payment::makeDataText(FieldList() << f), QStringLiteral("<data>\n") + line + QStringLiteral("\n</data>\n"));
    QCOMPARE(Payment::makeDataText(FieldList()), QStringLiteral("<data/>\n"));
}

// Status 2 marks the states still to be processed, 1 the refused, failed and cancelled ones, and 0
// the rest, such as paid and demo. The ids run from 0 to 14 without a gap; a new state needs a row
// here and a higher count in stateNamesAreUniqueAndResolve.
void TestPayment::stateTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::newRow("new") << 0 << "ServerOk" << 2;
    QTest::newRow("checking") << 1 << "PsChecking" << 2;
    QTest::newRow("refused") << 2 << "PsCheckError" << 1;
    QTest::newRow("placeholder") << 3 << "initMaxId" << 0;
    QTest::newRow("checked") << 4 << "PsChecked" << 2;
    QTest::newRow("paying") << 5 << "PsPaying" << 2;
    QTest::newRow("check error") << 6 << "PsCheckEr" << 1;
    QTest::newRow("accepted") << 7 << "PsPaid" << 2;
    QTest::newRow("failed") << 8 << "PsPayError" << 1;
    QTest::newRow("paid") << 9 << "PsOk" << 0;
    QTest::newRow("cancelled") << 10 << "Canceled" << 1;
    QTest::newRow("demo") << 11 << "PsDemo" << 0;
    QTest::newRow("zero amount") << 12 << "PsZeroAmount" << 0;
    QTest::newRow("hash mismatch") << 13 << "PsHashError" << 1;
    QTest::newRow("unknown") << 14 << "Unknown" << 2;
}

void TestPayment::stateTable()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, status);
    QCOMPARE(PaymentState::getStateName(id), name);
    QCOMPARE(PaymentState::getStateId(name), id);
    QCOMPARE(PaymentState::getProcessStatus(id), status);
    QVERIFY(PaymentState::getStateNamesForStatus(status).contains(name));
    QVERIFY(!PaymentState::getStateDescription(id).isEmpty());
}

void TestPayment::stateNamesAreUniqueAndResolve()
{
    // Names are lowered first, so two that differ only in case would collapse into one and bring
    // the count below 15.
    QSet<QString> names;
    for (int id : PaymentState::stateIds())
        names << PaymentState::getStateName(id).toLower();
    QCOMPARE(names.size(), 15);
    // Unknown text resolves to the Unknown state, which has status 2 in the table, so an
    // unrecognised name counts as pending and not as finished.
    QCOMPARE(PaymentState::getStateId(QStringLiteral("nonsense")), int(PaymentState::Unknown));
    QCOMPARE(PaymentState::getStateName(99), QStringLiteral("Unknown"));
    // the placeholder is not a refused payment
    QVERIFY(PaymentState::getStateId(QStringLiteral("initMaxId")) != PaymentState::PsCheckError);
    const QStringList pending = PaymentState::getStateNamesForStatus(2);
    for (const char* due : {"ServerOk", "PsChecking", "PsPaying", "PsPaid", "PsChecked"})
        QVERIFY2(pending.contains(QLatin1String(due)), due);
}

void TestPayment::hashDetectsTampering_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("id") << "id";
    QTest::newRow("provider") << "provider";
    QTest::newRow("amount") << "amount";
    QTest::newRow("commission") << "commission";
    QTest::newRow("field value") << "field";
    QTest::newRow("stored data") << "data";
    QTest::newRow("hash text") << "hash";
}

void TestPayment::hashDetectsTampering()
{
    QFETCH(QString, change);
    TempAppRoot root;
    Payment p = samplePayment();
    const QString h = p.fillHash();
    QCOMPARE(h.size(), 64);
    QVERIFY(p.verifyHash());
    // Each row changes one thing after hashing, so a failing row names the part that the hash does
    // not cover. The data row leaves the fields intact and alters only the stored text, which must
    // then be what is verified. The last branch picks a character that surely differs from the
    // present one: a becomes b, anything else becomes a.
    if (change == "id")
        p.id = 43;
    else if (change == "provider")
        p.provider.id = QStringLiteral("0108");
    else if (change == "amount")
        p.amount = 1000.0;
    else if (change == "commission")
        p.commission = 0.5;
    else if (change == "field")
        p.provider.fields[0].userValue = QStringLiteral("9160000000");
    else if (change == "data")
        p.data = p.dataText().replace(QStringLiteral("9161234567"), QStringLiteral("9160000000"));
    else
        p.hash[0] = p.hash.at(0) == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
    QVERIFY(!p.verifyHash());
}

void TestPayment::hashIgnoresPostDateAndUsesStoredData()
{
    TempAppRoot root;
    Payment written = samplePayment();
    written.fillHash();
    const QString data = written.dataText();
    // The account loses its surrounding spaces, the empty optional comment is left out, and the
    // empty fio is written because it is required.
    QCOMPARE(data, QStringLiteral("<data>\n <field name=\"account\">9161234567</field>\n"
                                  " <field name=\"fio\"/>\n</data>\n"));

    // As a reader gets it back: the stored text, parsed fields without flags, a post date.
    Payment read;
    read.id = written.id;
    read.provider.id = written.provider.id;
    read.amount = written.amount;
    read.commission = written.commission;
    // This record has no fields at all. If verification rebuilt the text from them it would get
    // the empty data element and a different hash, so the stored text has to take precedence.
    read.data = data;
    read.hash = written.hash;
    // The sample had no post date when it was hashed; setting one now must not change the outcome.
    read.postDate = QDateTime::currentDateTimeUtc();
    QVERIFY(read.verifyHash());
    QVERIFY(!Payment().verifyHash());   // no hash at all
}

void TestPayment::keyFileIsCreatedOncePrivately()
{
    TempAppRoot root;
    QVERIFY(!QFile::exists(keyPath()));
    Payment p = samplePayment();
    const QString first = p.fillHash();
    QVERIFY(QFile::exists(keyPath()));
    QFile key(keyPath());
    // Masks out everything but the group and other read and write bits; none of them may be set on
    // the key.
    QCOMPARE(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QVERIFY(key.permissions() & QFile::ReadOwner);
    QVERIFY(key.open(QIODevice::ReadOnly));
    const QByteArray bytes = key.readAll();
    QCOMPARE(bytes.size(), 32);
    // Hashing again must use the key already on disk; a newly made key would give another hash for
    // the same payment.
    QCOMPARE(p.fillHash(), first);
    key.seek(0);
    QCOMPARE(key.readAll(), bytes);
    // Creating the key must leave no temporary file beside it.
    const QStringList leftovers = QDir(ApplicationPaths::getInstance()->dbPath()).entryList({"*.tmp"});
    QVERIFY(leftovers.isEmpty());

    // another installation has its own key
    TempAppRoot other;
    // The payment equals the first one and the newer root is now in force, so only the key can
    // make the hashes differ.
    Payment q = samplePayment();
    QVERIFY(q.fillHash() != first);
}

void TestPayment::concurrentProgramsShareOneKey()
{
    TempAppRoot root;
    QList<QProcess*> children;
    // All six are started before any is waited for, so that their attempts to create the missing
    // key can overlap. They find the same root through the environment they inherit.
    for (int i = 0; i < 6; ++i) {
        // Owned by the test object, so the processes are also freed when a failed check leaves the
        // loop early.
        auto* c = new QProcess(this);
        c->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-hash")});
        children << c;
    }
    QSet<QString> hashes;
    for (QProcess* c : children) {
        QVERIFY(c->waitForFinished(20000));
        QCOMPARE(c->exitCode(), 0);
        hashes << QString::fromLatin1(c->readAllStandardOutput()).trimmed();
    }
    // Six outputs that collapse into one set entry mean that every process hashed with the same
    // key. The exit code checked above rules out six equal but empty results.
    QCOMPARE(hashes.size(), 1);
    Payment p = samplePayment();
    QCOMPARE(p.fillHash(), *hashes.begin());
}

void TestPayment::damagedKeyIsNotReplaced()
{
    TempAppRoot root;
    // The file below can only be created in an existing folder.
    QDir().mkpath(ApplicationPaths::getInstance()->dbPath());
    QFile key(keyPath());
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("short");
    key.close();
    Payment p = samplePayment();
    // With 5 bytes where a key has 32, hashing gives an empty result instead of making a new key.
    // Replacing the file would make every hash stored under the old key fail to verify, so its
    // size must still be 5 afterwards.
    QVERIFY(p.fillHash().isEmpty());
    QVERIFY(!p.verifyHash());
    QCOMPARE(QFileInfo(keyPath()).size(), qint64(5));
}

void TestPayment::responseStatusRoundTrip()
{
    ResponsePaymentStatus s;
    s.setResponseResultCode(QStringLiteral("Success"));
    s.setResponseResultDescr(QString::fromUtf8("Запрос выполнен"));
    s.setPaymentResultCode(QStringLiteral("Denied"));
    // Quotes and a semicolon show that a description survives whatever separates the values in the
    // saved text.
    s.setPaymentResultDescr(QStringLiteral("account \"blocked\"; try later"));
    s.setPaymentStateCode(QStringLiteral("PsPayError"));
    const QString text = s.saveObject();
    ResponsePaymentStatus loaded;
    loaded.loadObject(text);
    QCOMPARE(loaded, s);
    QCOMPARE(ResponsePaymentStatus(text), s);
    loaded.reset();
    QVERIFY(loaded.isEmpty());
    // An empty text loads as an empty status and is not taken for a description, unlike the
    // foreign text below.
    loaded.loadObject(QString());
    QVERIFY(loaded.isEmpty());
    QVERIFY(ResponsePaymentStatus().saveObject().isEmpty());
    // a text that is not ours is kept as the description
    ResponsePaymentStatus plain(QStringLiteral("connection lost"));
    QCOMPARE(plain.getDescrString(), QStringLiteral("connection lost"));
}

// The code reported is that of the response if it is not Success, else that of the payment if it
// is not Success, else the state. In the reply failed row InternalError therefore wins although
// the state says PsOk.
void TestPayment::responseStatusCodes_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("dealerLimit");
    QTest::newRow("hash error") << "HashError" << "" << "" << "HashError" << false;
    QTest::newRow("payment refused") << "Success" << "Denied" << "" << "Denied" << false;
    QTest::newRow("state") << "Success" << "Success" << "PsOk" << "PsOk" << false;
    QTest::newRow("reply failed") << "InternalError" << "Success" << "PsOk" << "InternalError" << false;
    QTest::newRow("dealer limit") << "Success" << "DealerBalanceLimit" << "" << "DealerBalanceLimit" << true;
}

void TestPayment::responseStatusCodes()
{
    QFETCH(QString, response);
    QFETCH(QString, payment);
    QFETCH(QString, state);
    QFETCH(QString, code);
    QFETCH(bool, dealerLimit);
    ResponsePaymentStatus s;
    s.setResponseResultCode(response);
    // Each description repeats its own code behind d:, so the check below shows that code and
    // description are taken from the same level.
    s.setResponseResultDescr(QStringLiteral("d:") + response);
    s.setPaymentResultCode(payment);
    s.setPaymentResultDescr(QStringLiteral("d:") + payment);
    s.setPaymentStateCode(state);
    s.setPaymentStateDescr(QStringLiteral("d:") + state);
    QCOMPARE(s.getCodeString(), code);
    QCOMPARE(s.getDescrString(), QStringLiteral("d:") + code);
    QCOMPARE(s.isDealerBalanceLimitCode(), dealerLimit);
    QCOMPARE(ResponsePaymentStatus(s.saveObject()).isDealerBalanceLimitCode(), dealerLimit);
}

// Names match in any case, and a number given as text is accepted within 0 to 4: "3" gives 3,
// while "5" gives -1 like an unknown name.
void TestPayment::signatureTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("capi") << "capi" << 0;
    QTest::newRow("md5 upper") << "MD5" << 1;
    QTest::newRow("pwd") << "pwd" << 2;
    QTest::newRow("sha512") << "sha512_hex" << 3;
    QTest::newRow("rsa") << "rsa_sha512_base64" << 4;
    QTest::newRow("code text") << "3" << 3;
    QTest::newRow("code out of range") << "5" << -1;
    QTest::newRow("unknown") << "sha1" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestPayment::signatureTypes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(SignatureType::fromString(text), code);
    // A code of -1 is no valid index into the list. For the others, the position in typeIdList has
    // to equal the code.
    if (code >= 0)
        QCOMPARE(SignatureType::fromString(SignatureType::typeIdList().at(code)), code);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Handled before Qt Test sees the arguments, since it would reject an option it does not know.
    if (app.arguments().contains(QStringLiteral("--print-hash"))) {
        // A second program of the same installation (the root comes from the environment).
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
        Payment p = samplePayment();
        const QString h = p.fillHash();
        fputs(qPrintable(h + '\n'), stdout);
        // An empty hash means that no usable key was found; the exit code tells the parent so.
        return h.isEmpty() ? 1 : 0;
    }
    TestPayment t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_payment.moc"
