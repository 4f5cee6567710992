/*
 * Drives the object that owns the kiosk's screens, using fake screens that record what is done to
 * them. The tests follow a screen from its creation in init, through being shown inside the start
 * page or full screen, to its removal or the destruction of the forms object. They also cover the
 * relaying of language changes and the loading of skins, for which small resource files are built
 * with the rcc tool. A skin changes the application's style sheet, which is shared by the whole
 * test program.
 */
#include <support/fakeforms.h>

#include <support/tempapproot.h>

#include <QtTest>

class TestAbstractForms : public QObject
{
    Q_OBJECT
private slots:
    void initKeepsOneScreenPerFactoryInOrder();
    void centralWidgetShowsInsideTheStartPage();
    void fullScreenWidgetHidesTheOthers();
    void pageShownInsideStartPageCanGoFullScreen();
    void removedWidgetIsNoLongerManaged();
    void translationReachesEveryScreenAndLanguageChangeIsRelayed();
    void destructionFreesKeptScreensOnly();
    void missingSkinFileIsRefused();
    void skinFileBringsItsStyleSheet();
};

namespace {
// A binary resource file holding ":/skin/style.qss" with the given text.
QString makeSkin(const QString& folder, const QString& name, const QByteArray& sheet)
{
    // Each skin gets its own source folder, so two skins under one root don't overwrite each
    // other's style sheet.
    QDir().mkpath(folder + "/" + name + "/skin");
    QFile qss(folder + "/" + name + "/skin/style.qss");
    if (!qss.open(QIODevice::WriteOnly))
        return QString();
    qss.write(sheet);
    // Closing flushes the text to disk before rcc, a separate process, reads it.
    qss.close();
    QFile qrc(folder + "/" + name + "/skin.qrc");
    if (!qrc.open(QIODevice::WriteOnly))
        return QString();
    // The file path is relative to the .qrc file and is joined to the prefix "/", which gives
    // ":/skin/style.qss" in every skin built here.
    qrc.write("<RCC><qresource prefix=\"/\"><file>skin/style.qss</file></qresource></RCC>");
    qrc.close();
    const QString out = folder + "/" + name + ".rcc";
    QProcess rcc;
    rcc.start(TARVIK_RCC, {"-binary", qrc.fileName(), "-o", out});
    // A tool that can't start, hangs for 30 seconds or reports an error gives an empty path, which
    // the caller has to check.
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0)
        return QString();
    return out;
}
}

void TestAbstractForms::initKeepsOneScreenPerFactoryInOrder()
{
    FakeForms forms;
    forms.init();
    const QStringList expected = {
        "createWgtSelect", "createWgtProviderGroup", "createWgtPaymentNumber", "createWgtPaymentText",
        "createWgtPaymentButtons", "createWgtChangeProvider", "createWgtPostCheck", "createWgtTarvik",
        "createWgtCashout", "createWgtQuestion", "createWgtComplete", "createWgtProgress",
        "createWgtMainForm", "createMainForm", "createNoWorkForm", "createAdminForm", "createAdminInfoForm",
        "createPaySearchForm", "createAdminPassForm", "createNewEncashmentForm", "createProviderSearchForm",
        "createSettingsForm", "createLogsForm", "createWgtAdvertFrom", "createWgtOffer"};
    // The comparison covers order as well as content, so a factory that is moved, added or left
    // out in init needs the same change in this list.
    QCOMPARE(forms.factories, expected);
    QCOMPARE(forms.widgets().size(), 25);
    QVERIFY(forms.wgtSelect && forms.wgtOffer && forms.mainForm && forms.logsForm);
    QVERIFY(qobject_cast<FakeAdvert*>(forms.wgtAdvertForm));

    // A second init keeps the screens it has.
    AbstractWgtSelect* select = forms.wgtSelect;
    forms.init();
    QCOMPARE(forms.wgtSelect, select);
    // The list of factory calls has not grown, so the second init created nothing that was then
    // thrown away.
    QCOMPARE(forms.factories.size(), 25);

    // Extra instances are new and registered; keyboards are the caller's.
    AbstractWgtPostCheck* extra = forms.createWgtPostCheck();
    QVERIFY(extra != forms.wgtPostCheck);
    QVERIFY(forms.widgets().contains(extra));
    QScopedPointer<AbstractKeyboard> keyboard(forms.createKeyboard(3));
    QVERIFY(!forms.widgets().contains(keyboard.data()));
    // An extra screen is taken off the register before it is deleted, so that no pointer to it
    // stays in the list.
    forms.removeWidget(extra);
    delete extra;
}

void TestAbstractForms::centralWidgetShowsInsideTheStartPage()
{
    FakeForms forms;
    forms.init();
    forms.showWidgetFullScreen(forms.noWorkForm);
    QVERIFY(forms.noWorkForm->isVisible());

    forms.setAndShowCentralWidget(forms.wgtTarvik);
    QCOMPARE(forms.getCurrentWidget(), forms.wgtTarvik);
    QCOMPARE(forms.mainForm->mainWidget(), forms.wgtMainForm);
    QVERIFY(forms.mainForm->isVisible());
    // isVisible() is true only when the parents are shown too, so this also proves that the page's
    // surroundings are up.
    QVERIFY(forms.wgtTarvik->isVisible());
    QVERIFY(forms.mainForm->isAncestorOf(forms.wgtTarvik));
    QVERIFY(!forms.noWorkForm->isVisible());

    forms.setAndShowCentralWidget(forms.wgtQuestion);
    QCOMPARE(forms.getCurrentWidget(), forms.wgtQuestion);
    QVERIFY(forms.wgtQuestion->isVisible());
    QVERIFY(!forms.wgtTarvik->isVisible());
    QVERIFY(forms.mainForm->isVisible());

    // A null page is ignored: the question page stays current.
    forms.setAndShowCentralWidget(nullptr);
    QCOMPARE(forms.getCurrentWidget(), forms.wgtQuestion);
}

void TestAbstractForms::fullScreenWidgetHidesTheOthers()
{
    FakeForms forms;
    forms.init();
    forms.setAndShowCentralWidget(forms.wgtSelect);
    forms.showWidgetFullScreen(forms.adminForm);
    QCOMPARE(forms.getCurrentWidget(), forms.adminForm);
    QVERIFY(forms.adminForm->isVisible());
    QVERIFY(forms.adminForm->isFullScreen());
    // Counts over the whole register, so a screen left showing beneath the full-screen one would
    // be noticed.
    int visible = 0;
    for (QWidget* w : forms.widgets())
        visible += w->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);

    forms.hideAllWithExcept(nullptr);
    for (QWidget* w : forms.widgets())
        QVERIFY(!w->isVisible());
    // With no exception given, hiding also forgets the current screen.
    QCOMPARE(forms.getCurrentWidget(), nullptr);

    // A view the forms object does not manage is hidden when the next screen shows.
    QWidget attract;
    forms.showWidgetFullScreen(&attract);
    QVERIFY(attract.isVisible());
    QCOMPARE(forms.getCurrentWidget(), &attract);
    forms.setAndShowCentralWidget(forms.wgtSelect);
    QVERIFY(!attract.isVisible());
    QVERIFY(forms.wgtSelect->isVisible());
}

void TestAbstractForms::pageShownInsideStartPageCanGoFullScreen()
{
    FakeForms forms;
    forms.init();
    forms.setAndShowCentralWidget(forms.wgtQuestion);
    forms.showWidgetFullScreen(forms.wgtQuestion);
    // The page was a child of the start page; it must become a window of its own, or hiding the
    // start page would hide it as well.
    QVERIFY(forms.wgtQuestion->isWindow());
    QVERIFY(forms.wgtQuestion->isVisible());
    QVERIFY(!forms.mainForm->isVisible());
    // ... and back into the start page.
    forms.setAndShowCentralWidget(forms.wgtQuestion);
    QVERIFY(forms.mainForm->isAncestorOf(forms.wgtQuestion));
    QVERIFY(forms.wgtQuestion->isVisible());
}

void TestAbstractForms::removedWidgetIsNoLongerManaged()
{
    FakeForms forms;
    forms.init();
    AbstractWgtQuestion* own = forms.createWgtQuestion();
    forms.showWidgetFullScreen(own);
    QCOMPARE(forms.getCurrentWidget(), own);
    forms.removeWidget(own);
    // Removing the screen that is current clears the current pointer too, so it can't dangle after
    // the delete below.
    QCOMPARE(forms.getCurrentWidget(), nullptr);
    forms.showWidgetFullScreen(forms.adminForm);
    QVERIFY(own->isVisible());   // no longer hidden by the forms object
    delete own;
    forms.hideAllWithExcept(nullptr);   // a deleted widget does no harm
}

void TestAbstractForms::translationReachesEveryScreenAndLanguageChangeIsRelayed()
{
    FakeForms forms;
    forms.init();
    // The cast depends on the fake factory creating a FakePostCheck; the counter is not part of
    // the abstract type.
    FakePostCheck* extra = static_cast<FakePostCheck*>(forms.createWgtPostCheck());
    forms.updateTranslation();
    // One call must reach the kept screen and the extra one exactly once each, which a double
    // registration would break.
    QCOMPARE(static_cast<FakePostCheck*>(forms.wgtPostCheck)->translations, 1);
    QCOMPARE(extra->translations, 1);
    forms.removeWidget(extra);
    delete extra;
    QVERIFY(static_cast<FakeSelect*>(forms.wgtSelect)->calls.contains("updateTranslation"));

    QSignalSpy spy(&forms, &AbstractForms::languageChanged);
    // Emitted from outside on the settings screen's behalf; the forms object has to pass it on
    // once.
    emit forms.settingsForm->languageChanged();
    QCOMPARE(spy.count(), 1);
}

void TestAbstractForms::destructionFreesKeptScreensOnly()
{
    // A QPointer turns null when its object is destroyed, so the deletions can be checked without
    // touching freed memory.
    QList<QPointer<QWidget>> kept;
    QPointer<QWidget> extra;
    {
        FakeForms forms;
        forms.init();
        forms.setAndShowCentralWidget(forms.wgtTarvik);
        for (QWidget* w : forms.widgets())
            kept << w;
        // Created after the list was taken, so it is not among the kept screens; it outlives the
        // forms object and the test has to delete it.
        extra = forms.createWgtQuestion();
    }
    for (const QPointer<QWidget>& w : kept)
        QVERIFY(w.isNull());
    QVERIFY(!extra.isNull());
    delete extra.data();
}

void TestAbstractForms::missingSkinFileIsRefused()
{
    TempAppRoot root;
    FakeForms forms;
    forms.init();
    QVERIFY(!forms.setSkin(root.filePath("missing.rcc")));
    QVERIFY(forms.currentSkin().isEmpty());
}

void TestAbstractForms::skinFileBringsItsStyleSheet()
{
    TempAppRoot root;
    const QString blue = makeSkin(root.path(), "qdefault_default_blue", "QWidget { color: blue; }");
    const QString red = makeSkin(root.path(), "qdefault_default_red", "QWidget { color: red; }");
    QVERIFY(!blue.isEmpty() && !red.isEmpty());
    {
        FakeForms forms;
        forms.init();
        QVERIFY(forms.setSkin(blue));
        QCOMPARE(qApp->styleSheet(), QString("QWidget { color: blue; }"));
        QCOMPARE(forms.currentSkin(), blue);
        QVERIFY(forms.setSkin(red));
        QCOMPARE(qApp->styleSheet(), QString("QWidget { color: red; }"));
        // Both skins use the same resource path, so reading the red text here shows that the blue
        // file no longer answers for it.
        QFile current(":/skin/style.qss");
        QVERIFY(current.open(QIODevice::ReadOnly));
        QCOMPARE(current.readAll(), QByteArray("QWidget { color: red; }"));
    }
    // The forms object's end takes its skin file away.
    QVERIFY(!QFile::exists(":/skin/style.qss"));
    // The style sheet belongs to the application and outlives the forms object; left in place it
    // would colour later tests.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestAbstractForms)
#include "tst_abstractforms.moc"
