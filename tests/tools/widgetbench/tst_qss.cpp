/*
 * Checks the path from a Qt Designer form to a style sheet at three levels: the parser turns form
 * text into widget records, the generator scales the records into one .qss file per resolution,
 * and the view drives both from its buttons and applies sheets to a widget. The helpers build form
 * text in memory and flatten records to strings, so that a failed compare prints something
 * readable. Logged messages are part of the expected results, so a changed wording in the parser
 * or generator fails here too. The view tests answer its folder dialog by program and work in
 * temporary folders.
 */
#include "dialoganswer.h"
#include "messagelog.h"

#include <widgetbench/qssgenerator.h>
#include <widgetbench/qssview.h>
#include <widgetbench/uiparser.h>

#include <ui_qssview.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Width and height are strings so that a row can pass text that is no number, such as "wide". The
// overload below takes plain numbers.
QString geometry(int x, int y, const QString& w, const QString& h)
{
    return QStringLiteral("<property name=\"geometry\"><rect><x>%1</x><y>%2</y><width>%3</width>"
                          "<height>%4</height></rect></property>").arg(x).arg(y).arg(w, h);
}

QString geometry(int x, int y, int w, int h)
{
    return geometry(x, y, QString::number(w), QString::number(h));
}

// The body goes in unchecked, so a row can leave out a name, a class or the whole widget and still
// have well-formed XML around it.
QString form(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ui version=\"4.0\"><class>Form</class>")
           + body + QStringLiteral("</ui>");
}

// The example form: a 1280 x 1024 design with one button.
QString exampleForm()
{
    return form(QStringLiteral("<widget class=\"QWidget\" name=\"Form\">") + geometry(0, 0, 1280, 1024)
                + QStringLiteral("<widget class=\"QPushButton\" name=\"pbOk\">") + geometry(10, 20, 100, 30)
                + QStringLiteral("</widget></widget>"));
}

// One string per record, "name class x y width height", in the order the parser gave them: the
// button of the example form becomes "pbOk QPushButton 10 20 100 30".
QStringList records(const QList<UiParser::WidgetInfo>& list)
{
    QStringList out;
    for (const UiParser::WidgetInfo& w : list) {
        out.append(QStringLiteral("%1 %2 %3 %4 %5 %6").arg(w.name, w.className).arg(w.rect.x()).arg(w.rect.y())
                       .arg(w.rect.width()).arg(w.rect.height()));
    }
    return out;
}

UiParser::WidgetInfo info(const QString& name, const QString& className, const QRect& rect)
{
    UiParser::WidgetInfo w;
    w.name = name;
    w.className = className;
    w.rect = rect;
    return w;
}

// A file that can't be opened reads as empty, just like an empty one. Compare the result with
// known text, not with another read that may fail the same way.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // QVERIFY leaves the function it stands in with a plain return, which is why this helper is
    // void. The test is marked as failed, but the caller goes on to its next line.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// On the box itself: a wide check box takes no click beside its text.
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

// Sorted by name with capitals first, so "Second_..." comes before "main_..." in the expected
// lists.
QStringList qssFiles(const QString& dir)
{
    return QDir(dir).entryList(QStringList("*.qss"), QDir::Files, QDir::Name);
}

}

// Lets the record, and with it a QList of records, travel through the columns of a data table. It
// has to stand at global scope, ahead of the test functions that use such a column.
Q_DECLARE_METATYPE(UiParser::WidgetInfo)

class TestQss : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the slots in the order of declaration. A slot with the ending _data fills the
    // table first, then the slot of the same name runs once for each row.
    void parse_data();
    void parse();
    void generatorLines();
    void generatorClasses_data();
    void generatorClasses();
    void generatorWritesNothing_data();
    void generatorWritesNothing();
    void unwritableFile();
    void generateFromDirectory();
    void showcaseGolden();
    void cancelledDialogs();
    void styleSheetBoxes();
    void applyAndReset();
    void scaling();

private:
    // A member, not a local of parse_data(): the file written there must still exist when parse()
    // runs the row that refers to it.
    QTemporaryDir m_dir;
};

// Each row holds the form text, the records as records() writes them, and the messages logged on
// the way. The messages hold a number for each widget element reached, 0 for the outermost and one
// more for the widget nested in it.
void TestQss::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("example") << exampleForm() << QStringList({"Form QWidget 0 0 1280 1024", "pbOk QPushButton 10 20 100 30"})
                             << QStringList({"0", "1"});
    QTest::newRow("three levels deep")
        << form("<widget class=\"QWidget\" name=\"Form\">" + geometry(0, 0, 800, 600)
                + "<widget class=\"QFrame\" name=\"frame\">" + geometry(10, 10, 300, 200)
                + "<widget class=\"QWidget\" name=\"inner\">" + geometry(5, 6, 100, 50)
                + "<widget class=\"QPushButton\" name=\"button\">" + geometry(1, 2, 30, 20)
                + "</widget></widget></widget></widget>")
        << QStringList({"Form QWidget 0 0 800 600", "frame QFrame 10 10 300 200", "inner QWidget 5 6 100 50",
                        "button QPushButton 1 2 30 20"})
        << QStringList({"0", "1", "2", "3"});
    // A widget without a name yields no record, yet it is still entered: its number 0 is logged
    // and the label inside it is found.
    QTest::newRow("no name attribute")
        << form("<widget class=\"QWidget\">" + geometry(0, 0, 800, 600)
                + "<widget class=\"QLabel\" name=\"label\">" + geometry(4, 4, 40, 20) + "</widget></widget>")
        << QStringList({"label QLabel 4 4 40 20"}) << QStringList({"0", "1"});
    QTest::newRow("no class attribute")
        << form("<widget name=\"Form\">" + geometry(0, 0, 800, 600) + "</widget>") << QStringList()
        << QStringList({"0"});
    // A width that doesn't parse counts as 0 and the record stays. An absent width, tested further
    // down, drops the record instead.
    QTest::newRow("width no number")
        << form("<widget class=\"QWidget\" name=\"Form\">" + geometry(0, 0, "wide", "600") + "</widget>")
        << QStringList({"Form QWidget 0 0 0 600"}) << QStringList({"0"});
    // A widget in a layout has no geometry of its own; it never takes the
    // one of a widget nested in it.
    QTest::newRow("geometry only nested")
        << form("<widget class=\"QWidget\" name=\"Form\">" + geometry(0, 0, 800, 600)
                + "<layout class=\"QVBoxLayout\" name=\"l\"><item><widget class=\"QFrame\" name=\"inLayout\">"
                  "<property name=\"minimumSize\"><size><width>5</width><height>5</height></size></property>"
                  "<widget class=\"QLabel\" name=\"placed\">" + geometry(7, 8, 9, 10)
                + "</widget></widget></item></layout></widget>")
        << QStringList({"Form QWidget 0 0 800 600", "placed QLabel 7 8 9 10"})
        << QStringList({"0", "1", "Not found geometry", "2"});
    // The geometry property is there but holds a size, so the message differs from the one for a
    // widget with no geometry at all.
    QTest::newRow("no rect")
        << form("<widget class=\"QWidget\" name=\"Form\"><property name=\"geometry\"><size><width>1</width>"
                "<height>1</height></size></property></widget>")
        << QStringList() << QStringList({"0", "Not found rect element"});
    const char* const parts[] = {"x", "y", "width", "height"};
    // Four rows, each with a rect that lacks one part. Without "width" the rect holds x, y and
    // height, no record comes out, and the message is "Not found width".
    for (const char* missing : parts) {
        QString rect;
        for (const char* part : parts) {
            if (qstrcmp(part, missing) != 0)
                rect += QStringLiteral("<%1>1</%1>").arg(QLatin1String(part));
        }
        QTest::newRow(qPrintable(QStringLiteral("no %1").arg(QLatin1String(missing))))
            << form("<widget class=\"QWidget\" name=\"Form\"><property name=\"geometry\"><rect>" + rect
                    + "</rect></property></widget>")
            << QStringList() << QStringList({"0", QStringLiteral("Not found %1").arg(QLatin1String(missing))});
    }
    // Well-formed XML without a widget is no error: no records and no message.
    QTest::newRow("no widget") << form(QString()) << QStringList() << QStringList();
    for (const QString& text : {QString(), QStringLiteral("<ui><widget class=\"QWidget\""),
                                QStringLiteral("geometry 0 0 1280 1024")}) {
        // The expected message is taken from QDomDocument itself, so the row doesn't depend on how
        // the Qt in use words its parse errors. The two checks make sure the text really is broken
        // and that there is an error to quote.
        QString error;
        QVERIFY(!QDomDocument().setContent(text, false, &error));
        QVERIFY(!error.isEmpty());
        QTest::newRow(qPrintable("no XML: " + text.left(12)))
            << text << QStringList() << QStringList({QStringLiteral("Error set content: \"%1\"").arg(error)});
    }

    // An external entity is never fetched; internal ones are expanded.
    writeFile(m_dir.filePath("width.txt"), "77");
    // The file exists and holds 77, so a fetch would show up as a width of 77. The expected width
    // is 0, as for text that is no number, while &five; gives the x of 5.
    QTest::newRow("external entity")
        << QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE ui [<!ENTITY ext SYSTEM \"file://%1\">"
                          "<!ENTITY five \"5\">]><ui><widget class=\"QWidget\" name=\"F\">"
                          "<property name=\"geometry\"><rect><x>&five;</x><y>0</y><width>&ext;</width>"
                          "<height>1</height></rect></property></widget></ui>").arg(m_dir.filePath("width.txt"))
        << QStringList({"F QWidget 5 0 0 1"}) << QStringList({"0"});
}

void TestQss::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);

    // Stands before the parse to catch what is logged during it. The first compare below runs the
    // parser, so the messages can be compared only after it.
    MessageLog log;
    UiParser parser;
    QCOMPARE(records(parser.parseWidgetGeometry(text)), expected);
    QCOMPARE(log.messages(), messages);
}

void TestQss::generatorLines()
{
    QTemporaryDir dir;
    QssGenerator generator;
    generator.setOutputDirPath(dir.path());
    generator.setFileName("main");
    generator.addResolution(1024, 640);
    generator.addResolution(1280, 800);
    QCOMPARE(generator.resolutions(), QList<QSize>({QSize(1024, 640), QSize(1280, 800)}));

    // The parser's records go straight into the generator, as in the view. The extra label has
    // negative and tiny values to show which way the scaling rounds.
    QList<UiParser::WidgetInfo> widgets = UiParser().parseWidgetGeometry(exampleForm());
    widgets.append(info("back", "QLabel", QRect(-15, -5, 3, 1)));
    generator.generate(widgets);
    QCOMPARE(qssFiles(dir.path()), QStringList({"main_1024x640.qss", "main_1280x800.qss"}));
    // From 1280 x 1024 to 1024 x 640 the factors are 0.8 and 0.625, and fractions are cut off
    // toward zero. The button's y of 20 gives 12.5 and becomes 12, its height of 30 gives 18.75
    // and becomes 18, and the label's height of 1 becomes 0.
    QCOMPARE(readFile(dir.filePath("main_1024x640.qss")),
             QByteArray("QWidget#Form {qproperty-geometry:rect(0 0 1024 640);}\n"
                        "QWidget#Form {min-width:1024px; max-width:1024px; min-height:640px; max-height:640px;}\n"
                        "QPushButton#pbOk {qproperty-geometry:rect(8 12 80 18);}\n"
                        "QLabel#back {qproperty-geometry:rect(-12 -3 2 0);}\n"));
    // Here the factors are 1 and 0.78125. The label's y of -5 gives -3.9 and becomes -3; rounding
    // down would make it -4.
    QCOMPARE(readFile(dir.filePath("main_1280x800.qss")),
             QByteArray("QWidget#Form {qproperty-geometry:rect(0 0 1280 800);}\n"
                        "QWidget#Form {min-width:1280px; max-width:1280px; min-height:800px; max-height:800px;}\n"
                        "QPushButton#pbOk {qproperty-geometry:rect(10 15 100 23);}\n"
                        "QLabel#back {qproperty-geometry:rect(-15 -3 3 0);}\n"));

    // Rewritten, not appended to.
    generator.generate(widgets);
    // Three widgets make four lines, as the QWidget takes two. Appending would have left eight.
    QCOMPARE(readFile(dir.filePath("main_1280x800.qss")).count('\n'), 4);
}

void TestQss::generatorClasses_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("lines");

    // Only the exact class name QWidget gets the second line, which fixes the minimum and maximum
    // size. The lower-case row shows that the match minds the case.
    QTest::newRow("QWidget") << "QWidget" << 2;
    QTest::newRow("QFrame") << "QFrame" << 1;
    QTest::newRow("custom widget") << "WgtPaymentNumber" << 1;
    QTest::newRow("lower case") << "qwidget" << 1;
}

void TestQss::generatorClasses()
{
    QFETCH(QString, className);
    QFETCH(int, lines);

    const QString text = QssGenerator::styleSheetFor({info("w", className, QRect(0, 0, 100, 100))}, QSize(50, 50));
    QCOMPARE(text.count('\n'), lines);
    QVERIFY(text.startsWith(className + "#w {qproperty-geometry:rect(0 0 50 50);}\n"));
}

void TestQss::generatorWritesNothing_data()
{
    QTest::addColumn<QList<UiParser::WidgetInfo>>("widgets");
    QTest::addColumn<QStringList>("messages");

    // An empty list is passed over silently, whereas an empty design size is reported.
    QTest::newRow("no records") << QList<UiParser::WidgetInfo>() << QStringList();
    // A design side of 0 leaves no ratio to scale by, so the whole form is given up, including the
    // label of the next row that has a size of its own.
    QTest::newRow("design width 0") << QList<UiParser::WidgetInfo>({info("Form", "QWidget", QRect(0, 0, 0, 600))})
                                    << QStringList({"Design size of Form is empty"});
    QTest::newRow("design height 0")
        << QList<UiParser::WidgetInfo>({info("Form", "QWidget", QRect(0, 0, 800, 0)), info("b", "QLabel", QRect(1, 1, 2, 2))})
        << QStringList({"Design size of Form is empty"});
}

void TestQss::generatorWritesNothing()
{
    QFETCH(QList<UiParser::WidgetInfo>, widgets);
    QFETCH(QStringList, messages);

    QTemporaryDir dir;
    QssGenerator generator;
    generator.setOutputDirPath(dir.path());
    generator.setFileName("form");
    generator.addResolution(1024, 640);
    MessageLog log;
    generator.generate(widgets);
    QVERIFY(qssFiles(dir.path()).isEmpty());
    QCOMPARE(log.messages(), messages);
}

void TestQss::unwritableFile()
{
    QTemporaryDir dir;
    QssGenerator generator;
    // The folder doesn't exist and the generator doesn't create it, so the opening fails for each
    // resolution.
    generator.setOutputDirPath(dir.filePath("missing"));
    generator.setFileName("form");
    generator.addResolution(1024, 640);
    generator.addResolution(1280, 800);
    MessageLog log;
    generator.generate(UiParser().parseWidgetGeometry(exampleForm()));
    const QStringList errors = log.messages().filter("Error open file");
    QCOMPARE(errors.size(), 2);   // one per size: the run goes on
    QVERIFY(errors.first().startsWith("Error open file: \""));
    QVERIFY(errors.first().endsWith("\""));
    // Longer than the bare message with empty quotes, so something does stand between them.
    QVERIFY(errors.first().size() > int(qstrlen("Error open file: \"\"")));
}

void TestQss::generateFromDirectory()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("main.ui"), exampleForm().toUtf8());
    // A zero byte ends the text.
    writeFile(dir.filePath("Second.form.ui"), exampleForm().toUtf8() + QByteArray("\0garbage", 8));
    // The only widget of this form has no geometry, so there is no record and no sheet for it.
    writeFile(dir.filePath("layouts.ui"),
              form("<widget class=\"QWidget\" name=\"Form\"><layout class=\"QVBoxLayout\" name=\"l\"/></widget>").toUtf8());
    // A good form under the wrong ending, and below a folder with the right one: neither may
    // produce a sheet.
    writeFile(dir.filePath("notes.txt"), exampleForm().toUtf8());
    QVERIFY(QDir(dir.path()).mkdir("folder.ui"));

    // The view works on this widget, so the widget is declared first and outlives it. The other
    // view tests keep the same order.
    QWidget widget;
    QssView view(&widget);
    DialogSeen seen;
    clickAndAnswer(view.form()->pushButtonGenerateQss, dir.path(), &seen);
    QCOMPARE(seen.title, QStringLiteral("Directory"));
    QCOMPARE(seen.directory, QDir(QCoreApplication::applicationDirPath()).absolutePath());
    QVERIFY(seen.dirsOnly);
    QVERIFY(seen.linksKept);
    // Two files per form with a geometry, named by the name up to its first dot.
    QCOMPARE(qssFiles(dir.path()), QStringList({"Second_1024x640.qss", "Second_1280x800.qss", "main_1024x640.qss",
                                                "main_1280x800.qss"}));
    const QByteArray first = readFile(dir.filePath("main_1024x640.qss"));
    // The two forms differ only in the bytes after the zero. Had these been parsed as well, the
    // text after the closing tag would have made the XML invalid and there would be no sheet to
    // compare.
    QCOMPARE(readFile(dir.filePath("Second_1024x640.qss")), first);
    QVERIFY(first.startsWith("QWidget#Form {qproperty-geometry:rect(0 0 1024 640);}\n"));

    // The folder now holds sheets beside the forms. A second run must give the same bytes, not
    // longer files.
    DialogSeen again;
    clickAndAnswer(view.form()->pushButtonGenerateQss, dir.path(), &again);
    QCOMPARE(readFile(dir.filePath("main_1024x640.qss")), first);
}

void TestQss::showcaseGolden()
{
    const QString source = qEnvironmentVariable("TARVIK_SOURCE_DIR");
    QVERIFY(!source.isEmpty());
    const QDir forms(source + "/plugins/forms/showcase/forms");
    const QDir golden(source + "/tests/tools/widgetbench/golden");
    // Sheets are written beside their forms, so the forms are copied out first and the source
    // folder stays as it is.
    QTemporaryDir dir;
    const QStringList uiFiles = forms.entryList(QStringList("*.ui"), QDir::Files, QDir::Name);
    QVERIFY(!uiFiles.isEmpty());
    for (const QString& name : uiFiles)
        QVERIFY(QFile::copy(forms.filePath(name), dir.filePath(name)));

    QWidget widget;
    QssView view(&widget);
    DialogSeen seen;
    clickAndAnswer(view.form()->pushButtonGenerateQss, dir.path(), &seen);

    const QStringList produced = qssFiles(dir.path());
    // Holds as long as every showcase form has a geometry and a name that is unique up to its
    // first dot. Forms called a.ui and a.b.ui would both write a_1024x640.qss and the count would
    // fall short.
    QCOMPARE(produced.size(), 2 * uiFiles.size());
    // Being set is enough, whatever the value. Such a run writes the golden sheets and returns
    // before the compares, so it proves nothing about them. It deletes none either: the sheet of a
    // removed form has to be removed by hand or the next normal run fails on it.
    if (qEnvironmentVariableIsSet("TARVIK_UPDATE_GOLDEN")) {
        QDir().mkpath(golden.path());
        for (const QString& name : produced)
            writeFile(golden.filePath(name), readFile(dir.filePath(name)));
        return;
    }
    // Every golden sheet is made again as it stands; a form added since has
    // none yet (TARVIK_UPDATE_GOLDEN=1 writes them).
    const QStringList goldens = golden.entryList(QStringList("*.qss"), QDir::Files, QDir::Name);
    // Without this an empty or misplaced golden folder would pass, as the loop below would have
    // nothing to compare.
    QVERIFY(!goldens.isEmpty());
    for (const QString& name : goldens) {
        QVERIFY2(produced.contains(name), qPrintable(name));
        QCOMPARE(readFile(dir.filePath(name)), readFile(golden.filePath(name)));
    }
    // A new form is reported in the test output but doesn't fail the test.
    for (const QString& name : produced) {
        if (!goldens.contains(name))
            qInfo("no golden sheet for %s yet", qPrintable(name));
    }
}

void TestQss::cancelledDialogs()
{
    // A cancelled dialog reads and writes nothing, not even in the working folder.
    QTemporaryDir dir;
    writeFile(dir.filePath("main.ui"), exampleForm().toUtf8());
    writeFile(dir.filePath("sheet.qss"), "QWidget { color: red; }");
    const QString previous = QDir::currentPath();
    // The form and the sheet are bait. If an empty answer were taken for a path, it would mean the
    // working folder, and new .qss files or a box for sheet.qss would appear.
    QVERIFY(QDir::setCurrent(dir.path()));

    QWidget widget;
    QssView view(&widget);
    DialogSeen generate;
    clickAndAnswer(view.form()->pushButtonGenerateQss, QString(), &generate);
    DialogSeen open;
    clickAndAnswer(view.form()->pushButtonOpenDir, QString(), &open);
    // Goes back before the checks, because a failing compare returns at once and would leave the
    // later tests in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    QCOMPARE(qssFiles(dir.path()), QStringList({"sheet.qss"}));
    QVERIFY(view.styleSheetBoxes().isEmpty());
}

void TestQss::styleSheetBoxes()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("b.qss"), "QLabel { color: blue; }\n");
    // The length is given because the array would otherwise end at the zero byte. The sheet
    // applied below ends there and lacks the tail.
    writeFile(dir.filePath("A.qss"), QByteArray("QLabel { color: red; }\n\0tail", 29));
    // The box is named by the part before the first dot, so this one reads "big". The .txt file
    // gets no box.
    writeFile(dir.filePath("big.1280.qss"), "QWidget { font-size: 20pt; }\n");
    writeFile(dir.filePath("c.txt"), "QLabel { color: green; }\n");

    QWidget widget;
    widget.setStyleSheet("QWidget { background: white; }");
    QssView view(&widget);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    DialogSeen seen;
    clickAndAnswer(view.form()->pushButtonOpenDir, dir.path(), &seen);
    QCOMPARE(view.dir().absolutePath(), QDir(dir.path()).absolutePath());
    QList<QCheckBox*> boxes = view.styleSheetBoxes();
    QStringList names;
    for (QCheckBox* box : boxes) {
        names.append(box->text());
        QVERIFY(!box->isChecked());
    }
    QCOMPARE(names, QStringList({"A", "b", "big"}));   // by name, ignoring case
    QCOMPARE(widget.styleSheet(), QStringLiteral("QWidget { background: white; }"));   // nothing applied yet

    // Ticked ones apply in the order of the boxes, whatever the order of ticking.
    tick(boxes.at(1));
    // The ticked sheet replaces the white background the widget came with; it isn't added to it.
    QCOMPARE(widget.styleSheet(), QStringLiteral("QLabel { color: blue; }\n"));
    tick(boxes.at(0));
    // The order matters to the result: both rules have the same selector, so the later one wins
    // and the label stays blue.
    QCOMPARE(widget.styleSheet(), QStringLiteral("QLabel { color: red; }\nQLabel { color: blue; }\n"));
    const QRect screen = QGuiApplication::screens().first()->geometry();
    // Applying a sheet also centres the widget on the first screen.
    QCOMPARE(widget.geometry().center(), screen.center());
    QVERIFY(view.form()->textEdit->toPlainText().startsWith("QWidget { background"));   // the editor stays

    tick(boxes.at(1));
    tick(boxes.at(0));
    QCOMPARE(widget.styleSheet(), QString());   // the last unticked clears the sheet

    // A second opening adds boxes of their own.
    DialogSeen again;
    clickAndAnswer(view.form()->pushButtonOpenDir, dir.path(), &again);
    // Read again, since the earlier list holds just the first three boxes. The new set follows
    // them, so index 5 is the second "big".
    boxes = view.styleSheetBoxes();
    QCOMPARE(boxes.size(), 6);
    tick(boxes.at(5));
    QCOMPARE(widget.styleSheet(), QStringLiteral("QWidget { font-size: 20pt; }\n"));
}

void TestQss::applyAndReset()
{
    QWidget widget;
    widget.setStyleSheet("QLabel { color: red; }");
    // The view copies the widget's sheet into its editor when it is built, and Reset goes back to
    // that copy. The sheet must therefore be set before this line.
    QssView view(&widget);
    Ui::QssView* ui = view.form();
    QCOMPARE(ui->textEdit->toPlainText(), QStringLiteral("QLabel { color: red; }"));
    QCOMPARE(view.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(ui->comboBoxResolution->count(), 3);
    QCOMPARE(ui->comboBoxResolution->itemText(2), QStringLiteral("1680x1050"));
    // The size comes with the entry as data, so the label needn't be parsed.
    QCOMPARE(ui->comboBoxResolution->itemData(2).toSize(), QSize(1680, 1050));

    ui->textEdit->setPlainText("QLabel { color: blue; }");
    QTest::mouseClick(ui->pushButtonApply, Qt::LeftButton);
    QCOMPARE(widget.styleSheet(), QStringLiteral("QLabel { color: blue; }"));
    // Reset puts the first text back into the editor only.
    QTest::mouseClick(ui->pushButtonReset, Qt::LeftButton);
    QCOMPARE(ui->textEdit->toPlainText(), QStringLiteral("QLabel { color: red; }"));
    QCOMPARE(widget.styleSheet(), QStringLiteral("QLabel { color: blue; }"));
    QTest::mouseClick(ui->pushButtonApply, Qt::LeftButton);
    // It takes Reset and then Apply to bring the first sheet back to the widget.
    QCOMPARE(widget.styleSheet(), QStringLiteral("QLabel { color: red; }"));
}

void TestQss::scaling()
{
    QWidget widget;
    // The start size sets the factors for the first change: 1280 / 1024 = 1.25 across and 1024 /
    // 768 = 1.333 down.
    widget.resize(1024, 768);
    QWidget* child = new QWidget(&widget);
    child->setGeometry(10, 10, 100, 25);
    QWidget* grandchild = new QWidget(child);
    grandchild->setGeometry(2, 3, 10, 3);
    QWidget* left = new QWidget(&widget);
    left->setGeometry(-2, 0, 4, 4);
    left->hide();   // hidden ones are scaled too
    QScrollArea* area = new QScrollArea(&widget);
    area->setGeometry(100, 100, 200, 200);
    // Put inside the scroll area to show where scaling stops: the area itself is scaled, its
    // contents keep their 300 x 300.
    QWidget* contents = new QWidget;
    contents->resize(300, 300);
    area->setWidget(contents);

    QssView view(&widget);
    QComboBox* box = view.form()->comboBoxResolution;
    box->setFocus();
    // A key press goes the way of a user's choice. Setting the index from code would not send the
    // signals that Qt keeps for user action.
    QTest::keyClick(box, Qt::Key_Down);   // the developer picks "1280x1024"
    QCOMPARE(box->currentText(), QStringLiteral("1280x1024"));

    // 12.5 goes up to 13, 33.33 down to 33; -2.5 goes up to -2.
    QCOMPARE(child->geometry(), QRect(13, 13, 125, 33));
    // Minimum and maximum are both set to the new size, so a scaled child is fixed until the next
    // change.
    QCOMPARE(child->minimumSize(), QSize(125, 33));
    QCOMPARE(child->maximumSize(), QSize(125, 33));
    // A nested widget is scaled once, by the same factors: 2 gives 2.5 and becomes 3, the width of
    // 10 gives 12.5 and becomes 13.
    QCOMPARE(grandchild->geometry(), QRect(3, 4, 13, 4));
    QCOMPARE(left->geometry(), QRect(-2, 0, 5, 5));
    // The height of 200 gives 266.67 and goes up to 267. The generator would cut it to 266, so the
    // two ways of rounding are not interchangeable.
    QCOMPARE(area->geometry(), QRect(125, 133, 250, 267));
    QCOMPARE(contents->size(), QSize(300, 300));
    QCOMPARE(widget.minimumSize(), QSize(1280, 1024));
    QCOMPARE(widget.maximumSize(), QSize(1280, 1024));
    QCOMPARE(widget.size(), QSize(1280, 1024));
    const QRect screen = QGuiApplication::screens().first()->geometry();
    QCOMPARE(widget.geometry().center(), QPoint((screen.left() + screen.right()) / 2, (screen.top() + screen.bottom()) / 2));

    // Relative to the current size: back to 1024 x 768 comes back up to rounding.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(widget.size(), QSize(1024, 768));
    // Now the factors are 0.8 and 0.75: 13 gives 10.4 and 9.75, both becoming 10, and the height
    // of 33 gives 24.75 and becomes 25. The fixed sizes of the first change must not hold the
    // child back.
    QCOMPARE(child->geometry(), QRect(10, 10, 100, 25));
}

// Makes the application object and runs the slots. The moc output is included below because a
// class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestQss)
#include "tst_qss.moc"
