// The receipt mark-up as each character printer turns it into bytes.
#include "printerplugin.h"

#include <QtTest>

namespace {

enum Order { E, P, L, I };

// One plug-in with what the tests need to work out its expected bytes. The roll printer has no
// row, because it answers tags such as "[bb]" with other bytes; rollPrinter() covers it.
struct Member {
    const char* plugin;
    Order order;
    int big;   // default characters per line, before any detection
    int small;
};

// A row added here gets its cases in eachTag, sameOnEveryMember and linesAcrossTheMemberWidth by
// itself. The cases of orderMatters name their plug-ins by hand.
const Member kMembers[] = {
    {"tmseries", E, 48, 64}, {"citizen", E, 48, 64}, {"citizenplus", E, 44, 44}, {"plainesc", P, 36, 48},
    {"startup", P, 50, 50},  {"lumen", L, 48, 63},   {"ibis", I, 28, 43},
};

struct TagBytes {
    const char* tag;
    const char* bytes; // hex; null: the tag is dropped
};

// Every member that emits a tag at all emits these bytes.
const TagBytes kStyleTags[] = {
    {"[b]", "1b 45 01"}, {"[/b]", "1b 45 00 1b 47 00"}, {"[u]", "1b 2d 01"}, {"[/u]", "1b 2d 00"},
    {"[ss]", "1b 4d 01"}, {"[bb]", "1b 4d 00"}, {"[l]", "1b 61 00"}, {"[c]", "1b 61 01"},
    {"[r]", "1b 61 02"}, {"[tab]", "20 20 20 20"},
};
// These leave no bytes behind, whatever the order. When they are removed still shows, as
// orderMatters proves for "[i]" and "[br]".
const char* const kDroppedEverywhere[] = {"[br]", "[i]", "[/i]", "[s]", "[/s]", "[bs]", "[sb]"};

// False means that the tag is removed without a trace, not that it prints as text: "x[b]y" gives
// "xy" on lumen, while "x[u]y" keeps its underline bytes there.
bool emits(Order order, const char* tag)
{
    if (order == E || order == P)
        return true;
    // A QByteArray makes == compare the characters; on the bare pointers it would compare
    // addresses.
    const QByteArray t(tag);
    return t == "[u]" || t == "[/u]" || t == "[tab]";
}

} // namespace

// Each slot is run once per row of the _data slot that shares its name. All of them use the
// columns plugin, text and expected, since eachTag() does the checking for every one; a renamed
// column breaks them all. No port is opened, so the widths are the defaults.
class TestPrinterMarkup : public QObject
{
    Q_OBJECT

private slots:
    void eachTag_data();
    void eachTag();
    void sameOnEveryMember_data();
    void sameOnEveryMember();
    void orderMatters_data();
    void orderMatters();
    void linesAcrossTheMemberWidth_data();
    void linesAcrossTheMemberWidth();
    void rollPrinter_data();
    void rollPrinter();

private:
    QByteArray render(const QString& plugin, const QByteArray& text);
};

// Loads the plug-in anew for each row, so that no state of an earlier row, such as a changed
// width, can reach the result.
QByteArray TestPrinterMarkup::render(const QString& plugin, const QByteArray& text)
{
    PrinterPlugin loader(plugin);
    PrnDevice* printer = loader.fresh();
    // The returned text matches no expected value, so a plug-in that fails to load fails its row,
    // with the loader's message in the log, and does not crash.
    if (!printer) {
        qWarning() << loader.errorString();
        return QByteArray("no plug-in");
    }
    return printer->replaceFormatToCommand(text);
}

// Seven members times ten style tags and seven dropped ones make 119 rows. The "x" and "y" around
// the tag show that its neighbours survive and that no stray byte or blank is added.
void TestPrinterMarkup::eachTag_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    for (const Member& m : kMembers) {
        for (const TagBytes& t : kStyleTags) {
            const QByteArray bytes = emits(m.order, t.tag) ? hex(t.bytes) : QByteArray();
            QTest::addRow("%s %s", m.plugin, t.tag) << m.plugin << "x" + QByteArray(t.tag) + "y" << "x" + bytes + "y";
        }
        for (const char* tag : kDroppedEverywhere)
            QTest::addRow("%s %s", m.plugin, tag) << m.plugin << "x" + QByteArray(tag) + "y" << QByteArray("xy");
    }
}

// The shared body of all five tests: QFETCH reads the row of whichever test is running. A failed
// QCOMPARE returns from here only, so callers should do nothing after the call that relies on
// success.
void TestPrinterMarkup::eachTag()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex, so that a failure shows control bytes in readable form.
    QCOMPARE(render(plugin, text).toHex(' '), expected.toHex(' '));
}

void TestPrinterMarkup::sameOnEveryMember_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // Paired by index with the list of expected texts below, so an entry added to one needs its
    // partner at the same place in the other. The "not tags" entry shows that case and inner
    // blanks count: "[B]" and "[bb ]" print as they stand.
    const QList<QPair<const char*, QByteArray>> plain = {
        {"no tags", "Receipt 12345\nThank you"},
        {"not tags", "[x] [B] [ b] [U] [bb ] [h] [fb] [/c]"},
        {"lone bracket", "a [ b ] c ["},
        {"two words joined by [br]", "one[br]two"},
        {"italic word prints plain", "[i]word[/i]"},
        {"markers print nothing", "[s][bs]a[sb][/s]"},
    };
    const QList<QByteArray> expected = {"Receipt 12345\nThank you", "[x] [B] [ b] [U] [bb ] [h] [fb] [/c]",
                                        "a [ b ] c [", "onetwo", "word", "a"};
    for (const Member& m : kMembers) {
        for (int i = 0; i < plain.size(); ++i)
            QTest::addRow("%s %s", m.plugin, plain[i].first) << m.plugin << plain[i].second << expected[i];
        // The blanks that replace the tab must survive at the start of a line, so nothing may trim
        // the result.
        QTest::addRow("%s tab at line start", m.plugin) << m.plugin << QByteArray("a\n[tab]b") << QByteArray("a\n    b");
        // The same split as in emits(), needed here because one text mixes tags that only some
        // members send.
        const bool styled = m.order == E || m.order == P;
        // Alignment and bold are kept by the printer; lumen and ibis drop them.
        QTest::addRow("%s centred line, then a plain one", m.plugin)
            << m.plugin << QByteArray("[c]Title\nnext")
            << (styled ? hex("1b 61 01") : QByteArray()) + "Title\nnext";
        // The underline bytes stand outside the condition since every order sends them: on lumen
        // only the bold pair goes, which leaves a plain "B", a blank and the underlined "U".
        QTest::addRow("%s bold and underlined", m.plugin)
            << m.plugin << QByteArray("[b]B[/b] [u]U[/u]")
            << (styled ? hex("1b 45 01") + "B" + hex("1b 45 00 1b 47 00") : QByteArray("B")) + " " + hex("1b 2d 01")
                   + "U" + hex("1b 2d 00");
        // A heading is a bold line where bold prints.
        QTest::addRow("%s heading", m.plugin) << m.plugin << QByteArray("[h2]Head\nbody")
                                              << (styled ? hex("1b 45 01") + "Head" + hex("1b 45 00 1b 47 00")
                                                         : QByteArray("Head"))
                + "\nbody";
    }
}

void TestPrinterMarkup::sameOnEveryMember()
{
    eachTag();
}

void TestPrinterMarkup::orderMatters_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // Order E drops its markers before the other replacements, so a tag
    // around a dropped marker closes into a tag; order P replaces "[b]" first.
    QTest::newRow("E: [i] dropped before [b]") << "tmseries" << QByteArray("[[i]b]") << hex("1b 45 01");
    QTest::newRow("E: citizenplus alike") << "citizenplus" << QByteArray("[[i]b]") << hex("1b 45 01");
    // While "[b]" is being replaced the text holds only "[[i]b]", which has no match. Removing
    // "[i]" later forms "[b]" too late, so it prints as text.
    QTest::newRow("P: [b] replaced before [i]") << "plainesc" << QByteArray("[[i]b]") << QByteArray("[b]");
    QTest::newRow("P: startup alike") << "startup" << QByteArray("[[i]b]") << QByteArray("[b]");
    // Order E drops "[br]" before the passes, so the split line runs on.
    QTest::newRow("E: [br] gone before the split")
        << "tmseries" << QByteArray("A[jb]B[br]C") << "A" + QByteArray(45, ' ') + "BC";
    // The right part is "B" alone here, so 36 - 1 - 1 = 34 blanks, and "C" follows once "[br]" is
    // gone. In the tmseries row above the right part is "BC": 48 - 1 - 2 = 45.
    QTest::newRow("P: the split line ends at [br]")
        << "plainesc" << QByteArray("A[jb]B[br]C") << "A" + QByteArray(34, ' ') + "BC";
    // Order L drops alignment before underline; order I underlines first.
    QTest::newRow("L: [l] dropped before [u]") << "lumen" << QByteArray("[[l]u]") << hex("1b 2d 01");
    QTest::newRow("I: [u] replaced before [l]") << "ibis" << QByteArray("[[l]u]") << QByteArray("[u]");
    // Order I drops "[b]" before underline.
    QTest::newRow("I: [b] dropped before [u]") << "ibis" << QByteArray("[[b]u]") << hex("1b 2d 01");
}

void TestPrinterMarkup::orderMatters()
{
    eachTag();
}

void TestPrinterMarkup::linesAcrossTheMemberWidth_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    for (const Member& m : kMembers) {
        // The character after "[fb]" or "[fs]" is repeated over the full width, 48 or 64 times on
        // tmseries.
        QTest::addRow("%s big rule", m.plugin) << m.plugin << QByteArray("[fb]-") << QByteArray(m.big, '-');
        QTest::addRow("%s small rule", m.plugin) << m.plugin << QByteArray("[fs]-") << QByteArray(m.small, '-');
        // The five taken off are the letters of "Sum" and "10": on tmseries 48 - 5 = 43 blanks
        // push "10" to the right edge. The small split takes off four, for "Fee" and "1".
        QTest::addRow("%s big split", m.plugin) << m.plugin << QByteArray("Sum[jb]10")
                                                << "Sum" + QByteArray(m.big - 5, ' ') + "10";
        QTest::addRow("%s small split", m.plugin) << m.plugin << QByteArray("Fee[js]1")
                                                  << "Fee" + QByteArray(m.small - 4, ' ') + "1";
    }
}

void TestPrinterMarkup::linesAcrossTheMemberWidth()
{
    eachTag();
}

void TestPrinterMarkup::rollPrinter_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    const QString roll = QStringLiteral("rollprint");
    QTest::newRow("bold word") << roll << QByteArray("[b]Total[/b]") << hex("1b 45 01") + "Total" + hex("1b 45 00 1b 47 00");
    QTest::newRow("underline") << roll << QByteArray("[u]u[/u]") << hex("1b 2d 01") + "u" + hex("1b 2d 00");
    QTest::newRow("alignment") << roll << QByteArray("[l]a[c]b[r]c") << hex("1b 61 00") + "a" + hex("1b 61 01") + "b"
            + hex("1b 61 02") + "c";
    QTest::newRow("small size") << roll << QByteArray("[ss]s") << hex("1d 21 00") + "s";
    // The size is reset before the newline, not after it, so the next line starts in normal size.
    QTest::newRow("big text ends with its line") << roll << QByteArray("[bb]Big\nnext")
                                                 << hex("1d 21 22") + "Big" + hex("1d 21 00") + "\nnext";
    QTest::newRow("[br] before the newline") << roll << QByteArray("[bb]Line[br]\n")
                                             << hex("1d 21 22") + "Line" + hex("1d 21 00") + "\n";
    // Without a newline the mark-up adds no reset. printString() sends it after the final line
    // feed, as the "big size left on" row of the roll printer's own test shows.
    QTest::newRow("big text without a newline stays") << roll << QByteArray("a[bb]end") << "a" + hex("1d 21 22") + "end";
    QTest::newRow("markers dropped") << roll << QByteArray("[i]a[/i][s]b[/s][bs]c[sb]d[br]e") << QByteArray("abcde");
    QTest::newRow("tab") << roll << QByteArray("[tab]x") << QByteArray("    x");
    // Levels 2 and 7 give the same size as "[bb]", and the reset at the newline works alike.
    QTest::newRow("heading level 2") << roll << QByteArray("[h2]Word") << hex("1d 21 22") + "Word";
    QTest::newRow("heading level 7 ends with its line")
        << roll << QByteArray("[h7]Word\nx") << hex("1d 21 22") + "Word" + hex("1d 21 00") + "\nx";
    QTest::newRow("no heading without its digit") << roll << QByteArray("[hello]") << QByteArray("[hello]");
    // The last byte matches the length of the data: 0d for these 13 digits, 05 for the "12345"
    // used below.
    QTest::newRow("EAN13 in capitals") << roll << QByteArray("[barcode:EAN13]4607001234567[/barcode]")
                                       << hex("1d 6b 02") + "4607001234567" + hex("0d");
    // Each number goes out as one raw byte after 1d 6b, so code32 gives 14 in hex. A zero is kept
    // as well, because QByteArray carries its own length.
    const QList<QPair<const char*, int>> systems = {{"upc-a", 0}, {"upc-e", 1}, {"ean8", 3}, {"code39", 4},
                                                    {"itf", 5},   {"codabar", 6}, {"code93", 7}, {"code128", 8},
                                                    {"code32", 20}, {"qr", 0}};
    for (const auto& s : systems)
        QTest::addRow("bar code %s", s.first) << roll << "[barcode:" + QByteArray(s.first) + "]12345[/barcode]"
                                              << hex("1d 6b") + char(s.second) + "12345" + hex("05");
    QTest::newRow("rule across 39") << roll << QByteArray("[fb]-") << QByteArray(39, '-');
    // 53 - 1 - 1 = 51 blanks between the two letters.
    QTest::newRow("split across 53") << roll << QByteArray("a[js]b") << "a" + QByteArray(51, ' ') + "b";
}

void TestPrinterMarkup::rollPrinter()
{
    eachTag();
}

QTEST_GUILESS_MAIN(TestPrinterMarkup)
#include "tst_printermarkup.moc"
