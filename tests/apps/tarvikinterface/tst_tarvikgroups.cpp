// The group plug-ins 3 and 50 as the kiosk's group selection loads them from
// its plug-ins folder (the real files, not the test stand-ins).

#include "corefixture.h"
#include "plugintree.h"
#include "scriptedprocess.h"

#include <support/fakeforms.h>

#include <interface/abstractforms.h>
#include <interface/abstractgroup.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>

#include <QPointer>
#include <QtTest>

// Runs the real group plug-ins inside a started kiosk core and checks which screen each one puts
// up. One PluginTree, filled once with copies of the skin, the fake validator and the two
// plug-ins, serves the whole class. The case writes its groups into static.dat, starts the core,
// swaps in scripted payments and then calls onGroupSelected, reading the result from the skin's
// widgets. The skin's root has to be deleted after the core in cleanup.
class TarvikGroupsTest : public CoreFixture
{
    Q_OBJECT

    PluginTree* tree = nullptr;

    void addGroup(int id, const QString& name, const QStringList& providers)
    {
        fx->exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO providerGroup (groupId, name) VALUES (?, ?)"), {id, name});
        fx->exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO grouprel (group_id, parent_gr_id) VALUES (?, 0)"), {id});
        for (const QString& p : providers) {
            fx->addProvider(p);
            fx->exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO prvGrp (providerId, groupId) VALUES (?, ?)"), {p, id});
            fx->exec(QStringLiteral("static.dat"),
                     QStringLiteral("INSERT INTO providerPaySchemas (provider_id, paySchema) VALUES (?, 'default')"), {p});
        }
    }

private slots:
    void initTestCase()
    {
        tree = new PluginTree;
        QVERIFY(tree->isValid());
        const QString so = QStringLiteral(".plugin.so");
        for (const QString& p : {"sqlstore", "forms/testforms", "test/fakevalidator", "group/3", "group/50"})
            QVERIFY(tree->copy(p + so, p + so));
    }
    void cleanupTestCase() { delete tree; }
    void cleanup()
    {
        // Taken before the reset, because core->forms cannot be reached afterwards. The QPointer
        // turns null if the root goes with the core, and the delete below then does nothing.
        QPointer<AbstractForms> forms = core ? core->forms : nullptr;
        core.reset();
        delete forms.data();
        CoreFixture::cleanup();
    }

    void groupsShownTheirOwnWay()
    {
        addGroup(3, QStringLiteral("Utilities"), {"hk01", "hk02", "hkrc", "hk03"});
        addGroup(50, QStringLiteral("Games"), {"g1"});
        useFakeValidator();
        QVERIFY(startCore());
        core->paymentProcessFactory = ScriptedProcess::factory();
        AbstractForms* f = core->forms;

        core->onGroupSelected(3);
        QVERIFY(core->groupRoot && core->groupRoot->qt_metacast("G3"));
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtProviderGroup));
        QCOMPARE(f->wgtProviderGroup->groupId(), 3);
        QCOMPARE(core->formTimer.interval(), 30000);
        QCOMPARE(f->wgtProviderGroup->metaObject()->className(), "FakeProviderGroup");
        // The whole list is compared, so order and the two empty entries count as well: four
        // providers go in, but only hk03 appears under its provider name.
        QCOMPARE(static_cast<FakeProviderGroup*>(f->wgtProviderGroup)->shown(),
                 QStringList({"P:Provider hk03", "P:Payment in 3 steps", "", ""}));

        core->onGroupSelected(50);
        QVERIFY(core->groupRoot && core->groupRoot->qt_metacast("G50"));
        auto* question = qobject_cast<AbstractWgtQuestion*>(f->getCurrentWidget());
        QVERIFY(question);
        // Plug-in 50 brings a question widget of its own, so the skin's wgtQuestion must not be
        // the one on screen; answering No leads back to the select screen.
        QVERIFY(question != f->wgtQuestion);   // its own screen
        emit question->noClicked();
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect));
    }
};

QTEST_MAIN(TarvikGroupsTest)
#include "tst_tarvikgroups.moc"
