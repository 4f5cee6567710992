// The rule by which both skins' settings editors store a key: against the
// stored value, else the default, by variant equality; only a written key
// raises its change action.
#include "settingsstore.h"

#include <support/fakeadminhelper.h>
#include <support/tempapproot.h>

#include <QtTest>

Q_DECLARE_METATYPE(QVariant)

namespace {

using namespace Setting;

const QString Sound = Settings::keyPath<general>(general::soundEnabled);   // default 1, action: sound
const QString Currency = Settings::keyPath<general>(general::currencyId);  // default 643

}

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void saveSetting_data();
    void saveSetting();
    void readings_data();
    void readings();
};

void TestSettingsStore::saveSetting_data()
{
    QTest::addColumn<QString>("path");
    // A default-constructed QVariant marks the missing key, so saveSetting() can use isValid()
    // both to set up the store and to work out what haveKey must return.
    QTest::addColumn<QVariant>("stored");   // invalid: the store lacks the key
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("written");
    // With no stored value the comparison is against the default, 1. Saving 1 therefore writes
    // nothing, while 0 in the next row is a change.
    QTest::newRow("absent, the default") << Sound << QVariant() << QVariant(1) << false;
    QTest::newRow("absent, another value") << Sound << QVariant() << QVariant(0) << true;
    QTest::newRow("text 1 against a checked box") << Sound << QVariant("1") << QVariant(1) << false;
    QTest::newRow("text 0 against a checked box") << Sound << QVariant("0") << QVariant(1) << true;
    QTest::newRow("true against 1") << Sound << QVariant("true") << QVariant(1) << false;
    QTest::newRow("false against 1") << Sound << QVariant("false") << QVariant(1) << true;
    // The type does not matter in either direction: 840 and "840" count as the same value, so
    // neither this row nor the next one writes.
    QTest::newRow("number against its text") << Currency << QVariant(840) << QVariant("840") << false;
    QTest::newRow("text against a number") << Currency << QVariant("840") << QVariant(840) << false;
    // Converting "abc" to a number would give 0, but the two must not be taken as equal, so 0 has
    // to be written.
    QTest::newRow("a text that is no number") << Currency << QVariant("abc") << QVariant(0) << true;
    QTest::newRow("another number") << Currency << QVariant(840) << QVariant(978) << true;
}

void TestSettingsStore::saveSetting()
{
    QFETCH(QString, path);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, value);
    QFETCH(bool, written);
    // The root is made before the settings are fetched, so that a row starts without keys left by
    // an earlier one; the haveKey check below relies on that.
    TempAppRoot root;
    Settings* s = Settings::instance();
    if (stored.isValid())
        s->setStorageValue(path, stored);
    FakeAdminHelper helper;
    // The save takes the enumerator and not the path, so the path of the row is mapped back to one
    // of the two keys.
    const bool sound = path == Sound;
    const bool wrote = sound ? SettingsStore::saveSetting(&helper, general::soundEnabled, value)
                             : SettingsStore::saveSetting(&helper, general::currencyId, value);
    QCOMPARE(wrote, written);
    // A save that is skipped must not create the key: in the row "absent, the default" it is still
    // missing afterwards.
    QCOMPARE(s->haveKey(path), written || stored.isValid());
    if (written) {
        QCOMPARE(s->getStorageValue(path), value);
        QCOMPARE(helper.pendingActions, int(sound ? AbstractSettingsForm::getActionForSetting(general::soundEnabled, value)
                                                  : AbstractSettingsForm::getActionForSetting(general::currencyId, value)));
        // The comparison above would also hold if the setting had no action at all; this makes
        // sure that a real one was raised.
        QVERIFY(helper.pendingActions != 0);
    } else {
        QCOMPARE(helper.pendingActions, 0);
        // A skipped save leaves the stored form alone too: a stored text "1" is not turned into
        // the number 1.
        if (stored.isValid())
            QCOMPARE(s->getStorageValue(path), stored);
    }
}

// The conversions of the fill and the number of a number field.
void TestSettingsStore::readings_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("utf8");
    QTest::addColumn<int>("number");
    QTest::newRow("1") << QVariant("1") << true << "1" << 1;
    QTest::newRow("0") << QVariant(0) << false << "0" << 0;
    // The word counts as a set flag although it is no number, so flag and number differ for the
    // same value.
    QTest::newRow("true") << QVariant("true") << true << "true" << 0;
    QTest::newRow("False") << QVariant("False") << false << "False" << 0;
    // Digits followed by a letter give 0 and not 12: the text must be a number as a whole.
    QTest::newRow("no number") << QVariant("12a") << false << "12a" << 0;
    QTest::newRow("cyrillic") << QVariant(QString::fromUtf8("Офис 7")) << false << QString::fromUtf8("Офис 7") << 0;
    // The length is passed because the literal contains a zero byte and would otherwise end there.
    // The text reading stops at that byte and gives "ab".
    QTest::newRow("zero byte") << QVariant(QByteArray("ab\0cd", 5)) << false << "ab" << 0;
    // Blanks are ignored when the number is read but stay in the text.
    QTest::newRow("blanks") << QVariant(" 42 ") << true << " 42 " << 42;
}

void TestSettingsStore::readings()
{
    QFETCH(QVariant, value);
    QFETCH(bool, flag);
    QFETCH(QString, utf8);
    QFETCH(int, number);
    QCOMPARE(SettingsStore::flag(value), flag);
    QCOMPARE(SettingsStore::utf8Text(value), utf8);
    QCOMPARE(SettingsStore::number(value.toString()), number);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
