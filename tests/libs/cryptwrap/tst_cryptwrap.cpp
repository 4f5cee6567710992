/*
 * Exercises RSA signing, key storage, text encoding and hashing against fixed digests and the
 * results of external openssl runs. Qt Test calls initTestCase before the other slots and skips
 * them if it fails, so they can count on the key pair it leaves in the temporary directory. A slot
 * ending in _data fills a table, and the slot with the same name then runs once per row. Output
 * files share that one directory until the test object is destroyed, so a new test needs file
 * names that don't collide with existing ones.
 */
#include <cryptwrap/hashfunction.h>
#include <cryptwrap/rsakey.h>

#include <QtTest>

#include <memory>

using CryptWrap::HashFunction;
using CryptWrap::RsaKey;

// Qt Test can carry a custom type in a data column only if it is declared as a metatype. The
// Format column of savedKeysLoadByTheirSuffix_data depends on this, while hashes travel as int and
// are cast back in the test body.
Q_DECLARE_METATYPE(CryptWrap::Hash)
Q_DECLARE_METATYPE(CryptWrap::RsaKey::Format)

// Signatures and key files are checked against the openssl command-line tool
// on the same keys and texts.
class TestCryptWrap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void digests_data();
    void digests();
    void signaturesMatchOpenssl_data();
    void signaturesMatchOpenssl();
    void swappedSignatureIsReversed();
    void publicKeysLoadAsPublicOnly_data();
    void publicKeysLoadAsPublicOnly();
    void savedKeysLoadByTheirSuffix_data();
    void savedKeysLoadByTheirSuffix();
    void keyBlobsOfOpensslLoad();
    void upperCasePemSuffixIsABlob();
    void nonAsciiPathOpens();
    void codePageOfSignedTexts_data();
    void codePageOfSignedTexts();
    void sizes();
    void keysLiveIndependently();
    void emptyAndMissingKeys();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Fills out only after a successful run; on failure the caller's array keeps its old content.
    bool openssl(const QStringList& args, QByteArray* out = nullptr);

    // Removed with its contents when the test object is destroyed, keys included.
    QTemporaryDir m_dir;
    QString m_private;   // 1024-bit PKCS #8 key made by openssl
    QString m_public;    // its SubjectPublicKeyInfo
};

// Blocks until the program ends and needs openssl to be found through PATH. A program that can't
// be started also makes waitForFinished return false, so a missing openssl and a timeout of 60
// seconds take the same failure path. The exit status is tested before the exit code because the
// code means something only after a normal exit.
bool TestCryptWrap::openssl(const QStringList& args, QByteArray* out)
{
    QProcess p;
    p.start("openssl", args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << "openssl" << args << p.readAllStandardError();
        return false;
    }
    // Standard output is handed over as raw bytes, since a caller may be asking for a binary
    // signature.
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// Truncates an existing file, which lets the rows of one test reuse a name. A short write counts
// as failure. The file is closed when f goes out of scope, so openssl can read it as soon as this
// returns.
static bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A file that can't be opened gives an empty array, which then shows up as a mismatch when
// compared with real key data.
static QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestCryptWrap::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_private = path("point.pem");
    m_public = path("point_pub.pem");
    QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", m_private}));
    // Derived from the private key just written, so the two files form a pair and the order of
    // these two calls matters.
    QVERIFY(openssl({"pkey", "-in", m_private, "-pubout", "-out", m_public}));
}

void TestCryptWrap::digests_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("hash");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("md5 abc") << QByteArray("abc") << int(CryptWrap::Md5)
                             << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    // Zero bytes of input still have a defined digest, so an empty array must not be treated as an
    // error.
    QTest::newRow("md5 empty") << QByteArray() << int(CryptWrap::Md5)
                               << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("sha1 abc") << QByteArray("abc") << int(CryptWrap::Sha1)
                              << QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d");
    QTest::newRow("sha256 abc")
        << QByteArray("abc") << int(CryptWrap::Sha256)
        << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const QByteArray sha512abc("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                               "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    QTest::newRow("sha512 abc") << QByteArray("abc") << int(CryptWrap::Sha512) << sha512abc;
    // A value cast from 7 is expected to be hashed like Sha512 instead of giving an empty result.
    QTest::newRow("other value is sha512") << QByteArray("abc") << 7 << sha512abc;
}

void TestCryptWrap::digests()
{
    QFETCH(QByteArray, data);
    QFETCH(int, hash);
    QFETCH(QByteArray, hex);
    // toHex writes lower-case digits, so the expected strings in the table must be lower case too.
    QCOMPARE(HashFunction::calc(data, CryptWrap::Hash(hash)).toHex(), hex);
}

void TestCryptWrap::signaturesMatchOpenssl_data()
{
    QTest::addColumn<int>("hash");
    // The option that selects the same digest for openssl dgst as the hash column does for RsaKey.
    QTest::addColumn<QString>("digest");
    QTest::newRow("md5") << int(CryptWrap::Md5) << "-md5";
    QTest::newRow("sha1") << int(CryptWrap::Sha1) << "-sha1";
    QTest::newRow("sha256") << int(CryptWrap::Sha256) << "-sha256";
    QTest::newRow("sha512") << int(CryptWrap::Sha512) << "-sha512";
}

void TestCryptWrap::signaturesMatchOpenssl()
{
    QFETCH(int, hash);
    QFETCH(QString, digest);
    // The Cyrillic note takes two bytes per letter in UTF-8. Both sides work on these exact bytes,
    // RsaKey from memory and openssl from the file.
    const QByteArray text = QString::fromUtf8("<request><amount>100.00</amount><note>Оплата связи</note></request>").toUtf8();
    const QString textFile = path("text.xml");
    QVERIFY(writeFile(textFile, text));

    std::unique_ptr<RsaKey> key(RsaKey::load(m_private));
    QVERIFY(key);
    QVERIFY(!key->isPublicOnly());
    const QByteArray signature = key->sign(text, CryptWrap::Hash(hash));
    // An RSA signature is as long as the modulus: 1024 bits / 8 = 128 bytes.
    QCOMPARE(signature.size(), 128);

    const QString sigFile = path("text.sig");
    QVERIFY(writeFile(sigFile, signature));
    // openssl dgst exits with a non-zero code when verification fails, which the helper turns into
    // false.
    QVERIFY(openssl({"dgst", digest, "-verify", m_public, "-signature", sigFile, textFile}));

    // PKCS #1 v1.5 is deterministic: openssl's own signature is the same bytes.
    QByteArray theirs;
    // Without -out the signature goes to standard output, from where the helper copies it into
    // theirs.
    QVERIFY(openssl({"dgst", digest, "-sign", m_private, textFile}, &theirs));
    QCOMPARE(theirs.toHex(), signature.toHex());

    QVERIFY(key->verify(text, signature, CryptWrap::Hash(hash)));
    QVERIFY(!key->verify(text + ' ', signature, CryptWrap::Hash(hash)));
    // Checks with a different digest than the one signed with. For values 0 to 3 the modulo stays
    // in that range and never gives the same value back: 0 becomes 1, and 3 wraps round to 0.
    QVERIFY(!key->verify(text, signature, CryptWrap::Hash((hash + 1) % 4)));
}

void TestCryptWrap::swappedSignatureIsReversed()
{
    std::unique_ptr<RsaKey> key(RsaKey::load(m_private));
    QVERIFY(key);
    const QByteArray text("point 1001");
    const QByteArray straight = key->sign(text, CryptWrap::Sha1);
    QByteArray swapped = key->signWithSwap(text, CryptWrap::Sha1);
    QCOMPARE(swapped.size(), 128);
    // Reversing in place undoes the swap: byte 0 trades places with byte 127, byte 1 with byte
    // 126, and so on. What remains must equal the plain signature, which can be compared because
    // signing the same text twice gives the same bytes.
    std::reverse(swapped.begin(), swapped.end());
    QCOMPARE(swapped, straight);
}

// The rows cover the two PEM layouts of an RSA public key, named by their header line:
// SubjectPublicKeyInfo and the bare PKCS #1 structure. Each row holds just the openssl command and
// switch; the test appends the input and output files.
void TestCryptWrap::publicKeysLoadAsPublicOnly_data()
{
    QTest::addColumn<QStringList>("opensslArgs");
    QTest::newRow("PUBLIC KEY") << QStringList{"pkey", "-pubout"};
    QTest::newRow("RSA PUBLIC KEY") << QStringList{"rsa", "-RSAPublicKey_out"};
}

void TestCryptWrap::publicKeysLoadAsPublicOnly()
{
    QFETCH(QStringList, opensslArgs);
    const QString file = path("public_only.pem");
    QVERIFY(openssl(opensslArgs + QStringList{"-in", m_private, "-out", file}));
    std::unique_ptr<RsaKey> key(RsaKey::load(file));
    QVERIFY(key);
    QVERIFY(key->isPublicOnly());
    // Operations that need the private half answer with an empty array or false, so callers have
    // to check the result.
    QVERIFY(key->sign("x", CryptWrap::Sha1).isEmpty());
    QVERIFY(key->signWithSwap("x", CryptWrap::Sha1).isEmpty());
    QVERIFY(key->privateKeyData(RsaKey::Pem).isEmpty());
    QVERIFY(!key->savePrivateKey(RsaKey::Pem, path("never.pem")));
    // A refused save must not leave an empty file behind.
    QVERIFY(!QFile::exists(path("never.pem")));

    std::unique_ptr<RsaKey> full(RsaKey::load(m_private));
    // The private key signs and the public-only one verifies, which shows that the file loaded
    // above really holds the matching public half.
    QVERIFY(key->verify("x", full->sign("x", CryptWrap::Sha256), CryptWrap::Sha256));
}

// The suffix alone decides how a file is read; its content is not probed. A blob saved as "saved"
// or "saved.key" therefore loads, but a PEM text named "saved_pem.key" is parsed as a blob and
// rejected.
void TestCryptWrap::savedKeysLoadByTheirSuffix_data()
{
    QTest::addColumn<RsaKey::Format>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("readable");
    QTest::newRow("pem as .pem") << RsaKey::Pem << "saved.pem" << true;
    QTest::newRow("blob as .key") << RsaKey::Blob << "saved.key" << true;
    QTest::newRow("blob without suffix") << RsaKey::Blob << "saved" << true;
    QTest::newRow("pem as .key") << RsaKey::Pem << "saved_pem.key" << false;
    QTest::newRow("blob as .pem") << RsaKey::Blob << "saved_blob.pem" << false;
}

void TestCryptWrap::savedKeysLoadByTheirSuffix()
{
    QFETCH(RsaKey::Format, format);
    QFETCH(QString, fileName);
    QFETCH(bool, readable);
    std::unique_ptr<RsaKey> key(RsaKey::load(m_private));
    QVERIFY(key);
    // Saving takes the format from the argument and accepts a suffix that doesn't fit it. The
    // mismatch surfaces at the load below.
    QVERIFY(key->savePrivateKey(format, path(fileName)));
    std::unique_ptr<RsaKey> back(RsaKey::load(path(fileName)));
    QCOMPARE(bool(back), readable);
    // In the mismatched rows back is null, so nothing further can be called on it.
    if (!readable)
        return;
    QVERIFY(!back->isPublicOnly());
    // Equal signatures from a deterministic scheme show that the same private key came back.
    QCOMPARE(back->sign("same", CryptWrap::Md5), key->sign("same", CryptWrap::Md5));

    // The public half saved the same way loads as a public key.
    const QString pub = "pub_" + fileName;
    QVERIFY(key->savePublicKey(format, path(pub)));
    std::unique_ptr<RsaKey> pubBack(RsaKey::load(path(pub)));
    QVERIFY(pubBack);
    QVERIFY(pubBack->isPublicOnly());
    QVERIFY(pubBack->verify("same", key->sign("same", CryptWrap::Sha512), CryptWrap::Sha512));
}

void TestCryptWrap::keyBlobsOfOpensslLoad()
{
    // MSBLOB is openssl's name for the Microsoft key blob layout. The .key suffix makes load read
    // these files as blobs.
    QVERIFY(openssl({"rsa", "-in", m_private, "-outform", "MSBLOB", "-out", path("ms.key")}));
    QVERIFY(openssl({"rsa", "-in", m_private, "-pubout", "-outform", "MSBLOB", "-out", path("ms_pub.key")}));
    std::unique_ptr<RsaKey> priv(RsaKey::load(path("ms.key")));
    std::unique_ptr<RsaKey> pub(RsaKey::load(path("ms_pub.key")));
    QVERIFY(priv && pub);
    QVERIFY(!priv->isPublicOnly());
    QVERIFY(pub->isPublicOnly());
    QVERIFY(pub->verify("blob", priv->sign("blob", CryptWrap::Sha1), CryptWrap::Sha1));
    // Our blob export is the same bytes openssl writes.
    QCOMPARE(priv->publicKeyData(RsaKey::Blob), readFile(path("ms_pub.key")));
    QCOMPARE(priv->privateKeyData(RsaKey::Blob), readFile(path("ms.key")));
    // And our PEM private key is readable by openssl.
    QVERIFY(writeFile(path("ours.pem"), priv->privateKeyData(RsaKey::Pem)));
    // This key came in as a blob and went out as PEM, so the check covers the conversion between
    // the two formats as well.
    QVERIFY(openssl({"rsa", "-check", "-noout", "-in", path("ours.pem")}));
}

// The suffix comparison is case-sensitive, looks at the file name and not at its directories, and
// uses the part after the last dot: "a.b.pem" counts as "pem".
void TestCryptWrap::upperCasePemSuffixIsABlob()
{
    QCOMPARE(RsaKey::formatFromFile("/keys/a.PEM"), RsaKey::Blob);
    QCOMPARE(RsaKey::formatFromFile("/keys.pem/a"), RsaKey::Blob);
    QCOMPARE(RsaKey::formatFromFile("/keys/a.b.pem"), RsaKey::Pem);
    QVERIFY(QFile::copy(m_private, path("upper.PEM")));
    // The content is a valid PEM key, so the load fails purely because of the suffix.
    QVERIFY(!RsaKey::load(path("upper.PEM")));
}

void TestCryptWrap::nonAsciiPathOpens()
{
    // The directory has to exist before the copy, since QFile::copy doesn't create one.
    QVERIFY(QDir(m_dir.path()).mkpath(QString::fromUtf8("ключи")));
    const QString file = path(QString::fromUtf8("ключи/закрытый.pem"));
    QVERIFY(QFile::copy(m_private, file));
    std::unique_ptr<RsaKey> key(RsaKey::load(file));
    QVERIFY(key);
    const QString saved = path(QString::fromUtf8("ключи/открытый.key"));
    QVERIFY(key->savePublicKey(RsaKey::Blob, saved));
    QVERIFY(QFile::exists(saved));
    // Windows-1251 uses one byte per letter, so four letters give four bytes where UTF-8 would
    // need eight.
    QCOMPARE(RsaKey::toWin1251(QString::fromUtf8("ключ")), QByteArray("\xea\xeb\xfe\xf7"));
}

void TestCryptWrap::codePageOfSignedTexts_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("known");
    QTest::newRow("ascii is the same") << "Windows-1251" << "point=1001" << QByteArray("point=1001") << true;
    QTest::newRow("windows-1251") << "Windows-1251" << QString::fromUtf8("Ключ") << QByteArray("\xca\xeb\xfe\xf7") << true;
    QTest::newRow("koi8-r") << "KOI8-R" << QString::fromUtf8("Ключ") << QByteArray("\xeb\xcc\xc0\xde") << true;
    // An unknown code page is reported through the flag, together with an empty result.
    QTest::newRow("unknown page") << "no-such-page" << "x" << QByteArray() << false;
}

void TestCryptWrap::codePageOfSignedTexts()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, known);
    // Starts as the opposite of the expected value, so the comparison below fails if toCodePage
    // leaves the flag untouched. For a known page it starts false and must become true.
    bool ok = !known;
    QCOMPARE(RsaKey::toCodePage(text, codePage, &ok).toHex(), bytes.toHex());
    QCOMPARE(ok, known);
}

void TestCryptWrap::sizes()
{
    std::unique_ptr<RsaKey> k1024(RsaKey::load(m_private));
    QCOMPARE(k1024->size(), RsaKey::Size1024);
    QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", path("k2048.pem")}));
    std::unique_ptr<RsaKey> k2048(RsaKey::load(path("k2048.pem")));
    // A 2048-bit key loads normally but has no size value of its own here, so it is reported as
    // OtherSize.
    QCOMPARE(k2048->size(), RsaKey::OtherSize);

    std::unique_ptr<RsaKey> generated(RsaKey::generate(RsaKey::Size1024));
    QVERIFY(generated);
    QCOMPARE(generated->size(), RsaKey::Size1024);
    QVERIFY(generated->verify("g", generated->sign("g", CryptWrap::Sha256), CryptWrap::Sha256));
    // OtherSize names no concrete length, yet generate must still return a usable key for it.
    std::unique_ptr<RsaKey> byDefault(RsaKey::generate(RsaKey::OtherSize));
    QVERIFY(byDefault);
    QVERIFY(!byDefault->isEmpty());
}

void TestCryptWrap::keysLiveIndependently()
{
    // A raw pointer, because the key has to be destroyed in the middle of the test.
    RsaKey* first = RsaKey::load(m_private);
    std::unique_ptr<RsaKey> second(RsaKey::load(m_public));
    QVERIFY(first && second);
    const QByteArray signature = first->sign("t", CryptWrap::Sha256);
    // Destroying one key must not disturb library state that the others rely on: a key loaded
    // earlier, plain hashing and a key loaded later are each tried afterwards.
    delete first;
    QVERIFY(second->verify("t", signature, CryptWrap::Sha256));
    QCOMPARE(HashFunction::calc("abc", CryptWrap::Md5).toHex(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    std::unique_ptr<RsaKey> third(RsaKey::load(m_private));
    QCOMPARE(third->sign("t", CryptWrap::Sha256), signature);
}

// A default-constructed key answers with empty results or false, whereas a failed load returns
// null. Callers have to handle both forms.
void TestCryptWrap::emptyAndMissingKeys()
{
    RsaKey empty;
    QVERIFY(empty.isEmpty());
    QVERIFY(empty.sign("x", CryptWrap::Md5).isEmpty());
    QVERIFY(!empty.verify("x", "y", CryptWrap::Md5));
    QVERIFY(empty.publicKeyData(RsaKey::Pem).isEmpty());
    QVERIFY(!empty.savePublicKey(RsaKey::Pem, path("empty.pem")));
    QVERIFY(!RsaKey::load(path("missing.pem")));
    QVERIFY(writeFile(path("garbage.pem"), "not a key"));
    QVERIFY(!RsaKey::load(path("garbage.pem")));
    std::unique_ptr<RsaKey> key(RsaKey::load(m_private));
    // A format value outside the enumeration gives empty data, even though the key itself is
    // valid.
    QVERIFY(key->publicKeyData(RsaKey::Format(5)).isEmpty());
}

// Creates a QCoreApplication, so the test runs without a display. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCryptWrap)
#include "tst_cryptwrap.moc"
