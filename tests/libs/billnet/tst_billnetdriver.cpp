#include <billnet/billnetbillvalidator.h>

#include <devices/vstatecommon.h>

#include <QtTest>

// The driver's pure parts: frames and their check, the parser, the enable
// mask, the bill table and the meaning of the validator's bytes.
class TestBillnetDriver : public QObject
{
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void parseRejects_data();
    void parseRejects();
    void missingBytes();
    void enableMask_data();
    void enableMask();
    void billTable();
    void currencyRows();
    void states_data();
    void states();
    void rejectionsAndFailures();
    void identificationTexts();
};

static QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

void TestBillnetDriver::frames_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("poll") << 3 << 0x33 << QByteArray() << hex("020306 33 da81");
    QTest::newRow("ack") << 3 << 0x00 << QByteArray() << hex("020306 00 c282");
    QTest::newRow("nak") << 3 << 0xFF << QByteArray() << hex("020306 ff ba8d");
    QTest::newRow("reset / illegal") << 3 << 0x30 << QByteArray() << hex("020306 30 41b3");
    QTest::newRow("stack") << 3 << 0x35 << QByteArray() << hex("020306 35 ece4");
    QTest::newRow("return") << 3 << 0x36 << QByteArray() << hex("020306 36 77d6");
    QTest::newRow("identification") << 3 << 0x37 << QByteArray() << hex("020306 37 fec7");
    QTest::newRow("bill table") << 3 << 0x41 << QByteArray() << hex("020306 41 4fd1");
    QTest::newRow("disable") << 3 << 0x34 << QByteArray(6, '\0') << hex("02030c 34 000000000000 170c");
    QTest::newRow("enable 2..5") << 3 << 0x34 << hex("00003c00003c") << hex("02030c 34 00003c00003c 3e2c");
    QTest::newRow("escrow 2") << 3 << 0x80 << hex("02") << hex("020307 80 02 9e10");
    QTest::newRow("rejecting") << 3 << 0x1C << hex("68") << hex("020307 1c 68 3f6c");
}

void TestBillnetDriver::frames()
{
    QFETCH(int, address);
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);
    QCOMPARE(BillnetDriver::frame(quint8(address), quint8(code), data).toHex(' '), wire.toHex(' '));
    // CRC-16/KERMIT: the standard check value of "123456789".
    QCOMPARE(BillnetDriver::crc("123456789"), quint16(0x2189));
    const BillnetDriver::Frame back = BillnetDriver::parse(wire);
    QVERIFY2(back.valid, qPrintable(back.error));
    QCOMPARE(int(back.address), address);
    QCOMPARE(int(back.code), code);
    QCOMPARE(back.data, data);
}

void TestBillnetDriver::parseRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bad crc") << hex("020306 33 da82");
    QTest::newRow("no sync") << hex("030306 33 da81");
    QTest::newRow("cut") << hex("020307 80 02 9e");
    QTest::newRow("length beyond bytes") << hex("020308 80 02 9e10");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("too short a length") << hex("020304 33 00");
}

void TestBillnetDriver::parseRejects()
{
    QFETCH(QByteArray, bytes);
    const BillnetDriver::Frame f = BillnetDriver::parse(bytes);
    QVERIFY(!f.valid);
    QVERIFY(!f.error.isEmpty());
}

void TestBillnetDriver::missingBytes()
{
    QCOMPARE(BillnetDriver::missing(QByteArray()), 3);
    QCOMPARE(BillnetDriver::missing(hex("0203")), 1);
    QCOMPARE(BillnetDriver::missing(hex("020307")), 4);
    QCOMPARE(BillnetDriver::missing(hex("020307 80 02 9e10")), 0);
    QCOMPARE(BillnetDriver::missing(hex("55")), -1);
    QCOMPARE(BillnetDriver::missing(hex("0203ff")), -1);
}

void TestBillnetDriver::enableMask_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("escrow");
    QTest::addColumn<QByteArray>("mask");
    QTest::newRow("none") << QList<int>() << true << hex("000000000000");
    QTest::newRow("type 0") << QList<int>{0} << true << hex("000001000001");
    QTest::newRow("types 2..5") << QList<int>{2, 3, 4, 5} << true << hex("00003c00003c");
    QTest::newRow("type 8 and 23") << QList<int>{8, 23} << true << hex("800100800100");
    QTest::newRow("no escrow bits") << QList<int>{1, 16} << false << hex("010002000000");
    QTest::newRow("out of range ignored") << QList<int>{-1, 24, 7} << true << hex("000080000080");
}

void TestBillnetDriver::enableMask()
{
    QFETCH(QList<int>, codes);
    QFETCH(bool, escrow);
    QFETCH(QByteArray, mask);
    QCOMPARE(BillnetDriver::enableMask(codes, escrow).toHex(), mask.toHex());
}

void TestBillnetDriver::billTable()
{
    QByteArray data(24 * 5, '\0');
    auto put = [&](int n, quint8 v, const char* country, quint8 e) {
        data[n * 5] = char(v);
        data.replace(n * 5 + 1, 3, country);
        data[n * 5 + 4] = char(e);
    };
    put(2, 1, "RUS", 1);    // 10
    put(3, 5, "RUS", 1);    // 50
    put(4, 1, "RUS", 2);    // 100
    put(5, 5, "RUS", 2);    // 500
    put(7, 5, "RUS", 3);    // 5000
    put(9, 5, "RUB", 0x81); // 0.5
    put(12, 2, "USA", 1);   // 20
    put(14, 0, "RUS", 2);   // unused
    const QList<BillnetDriver::BillType> types = BillnetDriver::parseBillTable(data);
    QList<int> codes;
    QList<double> values;
    for (const auto& t : types) {
        codes << t.code;
        values << t.value;
    }
    QCOMPARE(codes, (QList<int>{2, 3, 4, 5, 7, 9, 12}));
    QCOMPARE(values, (QList<double>{10, 50, 100, 500, 5000, 0.5, 20}));
    QCOMPARE(types.last().country, QStringLiteral("USA"));

    const BillnetBillValidator::BillTable rub = BillnetBillValidator::tableFor(types, 643);
    QCOMPARE(rub.keys(), (QList<int>{2, 3, 4, 5, 7, 9}));
    QCOMPARE(rub.value(7).nominal(), 5000.0);
    QCOMPARE(rub.value(7).currencyId(), 643);
    QCOMPARE(BillnetBillValidator::tableFor(types, 840).keys(), QList<int>{12});
    QVERIFY(BillnetBillValidator::tableFor(types, 999).isEmpty());
    // A short reply yields the entries it holds in full.
    QCOMPARE(BillnetDriver::parseBillTable(data.left(5 * 4 + 3)).size(), 2);
}

void TestBillnetDriver::currencyRows()
{
    QCOMPARE(BillnetDriver::countryCodes(643), (QStringList{"RUS", "RUB"}));
    for (int id : {710, 840, 978, 398})
        QVERIFY2(!BillnetDriver::countryCodes(id).isEmpty(), qPrintable(QString::number(id)));
}

void TestBillnetDriver::states_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("state");
    QTest::newRow("power up") << 0x10 << int(VStateCommon::PowerUp);
    QTest::newRow("power up bill in validator") << 0x11 << int(VStateCommon::PowerUpWithBillInValidator);
    QTest::newRow("power up bill in stacker") << 0x12 << int(VStateCommon::PowerUpWithBillInStacker);
    QTest::newRow("initialize") << 0x13 << int(VStateCommon::Initialize);
    QTest::newRow("idling") << 0x14 << int(VStateCommon::Idling);
    QTest::newRow("accepting") << 0x15 << int(VStateCommon::Accepting);
    QTest::newRow("stacking") << 0x17 << int(VStateCommon::Stacking);
    QTest::newRow("returning") << 0x18 << int(VStateCommon::Returning);
    QTest::newRow("disabled") << 0x19 << int(VStateCommon::Disabled);
    QTest::newRow("holding") << 0x1A << int(VStateCommon::Escrow);
    QTest::newRow("busy") << 0x1B << int(VStateCommon::DeviceBusy);
    QTest::newRow("dispensing") << 0x1D << int(VStateCommon::Dispensing);
    QTest::newRow("unloading") << 0x1E << int(VStateCommon::Unloading);
    QTest::newRow("setting cassette type") << 0x21 << int(VStateCommon::SettingCassetteType);
    QTest::newRow("dispensed") << 0x25 << int(VStateCommon::Dispensed);
    QTest::newRow("unloaded") << 0x26 << int(VStateCommon::Unloaded);
    QTest::newRow("recycling unloaded") << 0x27 << int(VStateCommon::RecyclingUnloaded);
    QTest::newRow("invalid bill number") << 0x28 << int(VStateCommon::InvalidBillNumber);
    QTest::newRow("cassette type set") << 0x29 << int(VStateCommon::CassetteTypeSet);
    QTest::newRow("bill-to-bill jammed") << 0x48 << int(VStateCommon::ValidatorJammed);
    QTest::newRow("rejecting") << 0x1C << int(VStateCommon::Rejecting);
    QTest::newRow("cassette full") << 0x41 << int(VStateCommon::StackerFull);
    QTest::newRow("cassette out") << 0x42 << int(VStateCommon::StackerOpen);
    QTest::newRow("validator jammed") << 0x43 << int(VStateCommon::ValidatorJammed);
    QTest::newRow("cassette jammed") << 0x44 << int(VStateCommon::DeviceFailure);
    QTest::newRow("cheated") << 0x45 << int(VStateCommon::Cheated);
    QTest::newRow("pause") << 0x46 << int(VStateCommon::Pause);
    QTest::newRow("failure") << 0x47 << int(VStateCommon::Failure);
    QTest::newRow("escrow") << 0x80 << int(VStateCommon::Escrow);
    QTest::newRow("stacked") << 0x81 << int(VStateCommon::Stacked);
    QTest::newRow("returned") << 0x82 << int(VStateCommon::Returned);
    QTest::newRow("illegal command") << 0x30 << int(VStateCommon::UnknownStatus);
    QTest::newRow("unknown byte") << 0xA7 << 0;
    QTest::newRow("ack") << 0x00 << 0;
}

void TestBillnetDriver::states()
{
    QFETCH(int, status);
    QFETCH(int, state);
    QCOMPARE(BillnetDriver::stateOf(quint8(status)), state);
}

void TestBillnetDriver::rejectionsAndFailures()
{
    const QList<QPair<int, VRejectionError::TypeError>> reasons = {
        {0x60, VRejectionError::Insertion}, {0x61, VRejectionError::Magnetic},
        {0x62, VRejectionError::RemainedInHead}, {0x63, VRejectionError::Multiplying},
        {0x64, VRejectionError::Conveying}, {0x65, VRejectionError::Identification},
        {0x66, VRejectionError::Verification}, {0x67, VRejectionError::Optic},
        {0x68, VRejectionError::Inhibit}, {0x69, VRejectionError::Capacity},
        {0x6A, VRejectionError::Operation}, {0x6C, VRejectionError::Length},
        {0x6D, VRejectionError::Security}, {0x6B, VRejectionError::Unknown},
    };
    for (const auto& r : reasons)
        QCOMPARE(BillnetDriver::rejectionOf(quint8(r.first)), r.second);
    QSet<QString> texts;
    for (int code : {0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x5F})
        texts.insert(BillnetDriver::failureText(quint8(code)));
    QCOMPARE(texts.size(), 8);
    QVERIFY(BillnetDriver::failureText(0x57).contains("0x57"));
}

void TestBillnetDriver::identificationTexts()
{
    QByteArray data = "C100-RU        ";
    data += "41A012345   ";
    data += hex("00a1b2c3d4e5f6");
    QString model, part, serial, asset;
    BillnetBillValidator::identificationTexts(data, model, part, serial, asset);
    QCOMPARE(part, QStringLiteral("C100-RU"));
    QCOMPARE(model, part);
    QCOMPARE(serial, QStringLiteral("41A012345"));
    QCOMPARE(asset, QStringLiteral("00A1B2C3D4E5F6"));
    // A reply cut short leaves the asset number empty, so it is asked again.
    BillnetBillValidator::identificationTexts(data.left(30), model, part, serial, asset);
    QVERIFY(asset.isEmpty());
}

QTEST_GUILESS_MAIN(TestBillnetDriver)
#include "tst_billnetdriver.moc"
