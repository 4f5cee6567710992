// The provider group plug-ins 3 and 50 loaded from the plug-ins folder and
// shown on the fake skin: group 3's filter and rename, group 50's question.

#include <support/fakeforms.h>
#include <support/tempapproot.h>

#include <common/pluginsinterface.h>
#include <interface/abstractgroup.h>
#include <moduleloader/moduleloader.h>
#include <translator/translator.h>

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds group content from bare ids: "hk03" gets the name "n-hk03", which the fake screen later
// reports as "P:n-hk03". An empty id list gives empty content.
QList<OnePrvGrp> entries(const QStringList& ids)
{
    QList<OnePrvGrp> l;
    for (const QString& id : ids)
        l << OnePrvGrp(id, QStringLiteral("n-") + id, false);
    return l;
}

} // namespace

class TestGroupPlugins : public QObject
{
    Q_OBJECT

    TempAppRoot* root = nullptr;
    FakeForms* forms = nullptr;
    AbstractGroup* group = nullptr;
    QString file;

    // Loads the plug-in and hands it the name, forms and entries before any test calls
    // showGroup(). The path is kept in file because cleanup() unloads by path. A failed load, or a
    // root object of another type, leaves group null, which the callers catch with QVERIFY.
    AbstractGroup* load(int id, const QString& name, QList<OnePrvGrp> content)
    {
        file = QStringLiteral("group/%1.plugin.dll").arg(id);
        group = qobject_cast<AbstractGroup*>(ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile(file)));
        if (group) {
            group->setGroupName(name);
            group->setForms(forms);
            group->setProviderList(content);
        }
        return group;
    }
    // The cast is unchecked and relies on init() having made the fake forms.
    FakeProviderGroup* groupScreen() { return static_cast<FakeProviderGroup*>(forms->wgtProviderGroup); }

private slots:
    void init()
    {
        root = new TempAppRoot;
        forms = new FakeForms;
        forms->init();
        // Forgets the screen requests made so far, so that factories lists just what a plug-in
        // asks for later: nothing for group 3, one question for group 50.
        forms->factories.clear();
    }
    void cleanup()
    {
        // The plug-in goes first because it was handed the forms pointer, so the forms must
        // outlive it. A null group means there is nothing to unload, after a failed load or when
        // the test unloaded the plug-in itself.
        if (group)
            ModuleLoader::instance()->unloadPlugin(file);
        group = nullptr;
        delete forms;
        delete root;
    }

    void pluginFiles_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("className");
        QTest::newRow("3") << 3 << "G3";
        QTest::newRow("50") << 50 << "G50";
    }
    void pluginFiles()
    {
        QFETCH(int, id);
        QFETCH(QString, className);
        QVERIFY(load(id, QStringLiteral("Group"), {}));
        // qt_metacast() compares class names as text, so the class is checked without its header;
        // another name gives null.
        QVERIFY(group->qt_metacast(className.toLatin1().constData()));
        auto* plugin = qobject_cast<PluginsInterface*>(group);
        QVERIFY(plugin);
        QCOMPARE(plugin->pluginType(), 20);
        QVERIFY(QFile::exists(QStringLiteral(":/languages/%1_ru.qm").arg(id)));
    }

    // Entries hk01 and hk02 go as whole words only; hkrc anywhere renames.
    void groupThreeFilters_data()
    {
        // The screen reports four places, so each expected list is filled up to four with empty
        // strings.
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("shown");
        const QString renamed = QStringLiteral("P:Payment in 3 steps");
        QTest::newRow("the four") << QStringList({"hk01", "hk02", "hkrc", "hk03"}) << QStringList({renamed, "P:n-hk03", "", ""});
        QTest::newRow("neighbours removed") << QStringList({"hk02", "hk01", "hk01", "a"}) << QStringList({"P:n-a", "", "", ""});
        // A digit after hk01 or a letter before it makes a longer word, so all three entries stay.
        QTest::newRow("no boundary after") << QStringList({"hk012", "xhk01", "hk011"})
                                           << QStringList({"P:n-hk012", "P:n-xhk01", "P:n-hk011", ""});
        // A blank or a hyphen ends a word, so "x hk02" and "hk01-b" go. Case counts, so "HK01"
        // stays and moves up to the first place.
        QTest::newRow("after a blank") << QStringList({"x hk02", "hk01-b", "HK01"}) << QStringList({"P:n-HK01", "", "", ""});
        QTest::newRow("hkrc as a substring") << QStringList({"ahkrcb", "HKRC"}) << QStringList({renamed, "P:n-HKRC", "", ""});
        QTest::newRow("empty") << QStringList() << QStringList({"", "", "", ""});
    }
    void groupThreeFilters()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, shown);
        QVERIFY(load(3, QStringLiteral("Utilities"), entries(ids)));
        // The spy has to exist before showGroup(), which emits the signal while it runs.
        QSignalSpy timer(group, &AbstractGroup::resetTimer);
        group->showGroup(true);
        QCOMPARE(groupScreen()->shown(), shown);
        QCOMPARE(groupScreen()->groupId(), 3);
        QCOMPARE(groupScreen()->currentPage(), 1);
        QCOMPARE(groupScreen()->groupName, QStringLiteral("Utilities"));
        QCOMPARE(forms->shown, QList<QWidget*>({forms->wgtProviderGroup}));
        QCOMPARE(timer.count(), 1);
        QCOMPARE(timer.first().first().toInt(), 30000);
        // Group 3 fills the provider screen the forms already hold and requests no screen of its
        // own.
        QVERIFY(forms->factories.isEmpty());
    }

    void groupFiftyLeadsBack()
    {
        QVERIFY(load(50, QStringLiteral("Games"), entries({"g1"})));
        QSignalSpy timer(group, &AbstractGroup::resetTimer);
        QSignalSpy back(group, &AbstractGroup::backClicked);
        group->showGroup(true);
        QCOMPARE(forms->factories, QStringList({"createWgtQuestion"}));
        QCOMPARE(forms->shown.size(), 1);
        auto* question = qobject_cast<FakeQuestion*>(forms->shown.first());
        QVERIFY(question);
        QCOMPARE(question->question, QStringLiteral("Under construction|Back:1|Next:0"));
        QCOMPARE(question->icon, 1);
        // Either answer must lead back, so the two signals together give a count of 2.
        emit question->noClicked();
        emit question->yesClicked();
        QCOMPARE(back.count(), 2);
        // Shown again: the same screen, made once.
        group->showGroup(true);
        QCOMPARE(forms->factories, QStringList({"createWgtQuestion"}));
        QCOMPARE(forms->shown, QList<QWidget*>({question, question}));
        QCOMPARE(timer.count(), 2);
        QCOMPARE(timer.last().first().toInt(), 30000);
        // The plug-in's end takes its screen with it.
        QPointer<QWidget> screen = question;
        ModuleLoader::instance()->unloadPlugin(file);
        // Keeps cleanup() from unloading the same file a second time.
        group = nullptr;
        QVERIFY(screen.isNull());
    }

    void textsAfterALanguageSwitch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("question");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("P:Оплата в 3 шага")
                            << QString::fromUtf8("В разработке|Назад:1|Вперед:0");
        QTest::newRow("pt") << "pt" << QString::fromUtf8("P:Pagamento em 3 passos")
                            << QString::fromUtf8("Em construção|Voltar:1|Avançar:0");
        QTest::newRow("default") << "default" << "P:Payment in 3 steps" << "Under construction|Back:1|Next:0";
    }
    // Covers both orders: group 3 is loaded before the language is set, group 50 after it. One
    // Translator serves both.
    void textsAfterALanguageSwitch()
    {
        QFETCH(QString, language);
        QFETCH(QString, renamed);
        QFETCH(QString, question);
        Translator translator;
        QVERIFY(load(3, QStringLiteral("G"), entries({"hkrc"})));
        translator.setLanguage(language);
        group->showGroup(true);
        QCOMPARE(groupScreen()->shown().first(), renamed);
        // load() overwrites file and group, so group 3 has to be unloaded while its path is still
        // known.
        ModuleLoader::instance()->unloadPlugin(file);
        QVERIFY(load(50, QStringLiteral("G"), {}));
        // The language was chosen before group 50 was loaded, so the translation is refreshed
        // before its text is shown.
        translator.updateTranslate();
        group->showGroup(true);
        QCOMPARE(qobject_cast<FakeQuestion*>(forms->shown.last())->question, question);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestGroupPlugins)
#include "tst_groupplugins.moc"
