// A skin's full-screen windows on a kiosk's bare X display: an Xvfb of the
// skin's size (SCREEN_SIZE) with no window manager, its root painted one
// colour. The test starts the server and runs itself on it; there every
// screen is shown as the kiosk shows it and the screen, read back from the
// X server, must show none of the root. Once the skin's screens one by one,
// once the service zone's windows as the kiosk core reaches them: by the
// password, the menu's buttons, a pending reboot and a cassette alert, in
// each of the kiosk's languages, each text of them whole; once a payment of
// each payment plug-in in each language, walked by its keys as far as the
// kiosk goes offline (the card offer's paid, to its completion), the window
// on top of the screen the plug-in's where it shows one. The screens as the server has them are kept under
// FULLSCREEN_SCREENSHOTS/<skin>/ (the zone's under zone/<language>/, the
// plug-ins' under plugins/<language>/<plug-in>/), when that is set.
#include "corefixture.h"

#include "adminhelper.h"
#include "adminka.h"
#include "cassetteregistry.h"
#include "moneyjournal.h"
#include "paymentinfo.h"

#include <support/cassettetiles.h>
#include <support/onscreenkeys.h>
#include <simulators/lcdmsimulator.h>
#include <support/placeholderfit.h>
#include <support/windowfit.h>

#include <common/applicationpaths.h>
#include <common/encashment.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <common/group.h>
#include <common/paymentstate.h>
#include <devices/abstractdispenserdevice.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

#include <moduleloader/moduleloader.h>
#include <translator/translator.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QLabel>
#include <QTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

namespace {

const QString skinName = QStringLiteral(SKIN_NAME);
const QString screenSize = QStringLiteral(SCREEN_SIZE);
const QString pluginFile = QStringLiteral("forms/") + skinName + QStringLiteral(".plugin.dll");
// Set in the run on the test's own X server: which of the two runs.
const char* const onDisplayVariable = "FULLSCREEN_ON_DISPLAY";
const QString skinRun = QStringLiteral("skin");
const QString zoneRun = QStringLiteral("zone");
const QString pluginsRun = QStringLiteral("plugins");
const QRgb rootColour = qRgb(255, 0, 255);

using Screen = std::function<QWidget*(AbstractForms*)>;

struct Shown
{
    const char* name;
    Screen screen;
    // Shown as the kiosk shows a customer page: inside the main window.
    bool central;
};

const Shown shown[] = {
    {"select", [](AbstractForms* f) -> QWidget* { return f->wgtSelect; }, true},
    {"group", [](AbstractForms* f) -> QWidget* { return f->wgtProviderGroup; }, true},
    {"number", [](AbstractForms* f) -> QWidget* { return f->wgtPaymentNumber; }, true},
    {"text", [](AbstractForms* f) -> QWidget* { return f->wgtPaymentText; }, true},
    {"buttons", [](AbstractForms* f) -> QWidget* { return f->wgtPaymentButtons; }, true},
    {"change provider",
     [](AbstractForms* f) -> QWidget* { return f->wgtChangeProvider; }, true},
    {"post check", [](AbstractForms* f) -> QWidget* { return f->wgtPostCheck; }, true},
    {"cash-in", [](AbstractForms* f) -> QWidget* { return f->wgtTarvik; }, true},
    {"cash-out", [](AbstractForms* f) -> QWidget* { return f->wgtCashout; }, true},
    {"offer", [](AbstractForms* f) -> QWidget* { return f->wgtOffer; }, true},
    {"question", [](AbstractForms* f) -> QWidget* { return f->wgtQuestion; }, true},
    {"progress", [](AbstractForms* f) -> QWidget* { return f->wgtProgress; }, true},
    {"complete", [](AbstractForms* f) -> QWidget* { return f->wgtComplete; }, true},
    {"main window", [](AbstractForms* f) -> QWidget* { return f->mainForm; }, false},
    {"search", [](AbstractForms* f) -> QWidget* { return f->providerSearchForm; }, false},
    {"advert", [](AbstractForms* f) -> QWidget* { return f->wgtAdvertForm; }, false},
    {"out of service", [](AbstractForms* f) -> QWidget* { return f->noWorkForm; }, false},
    {"password", [](AbstractForms* f) -> QWidget* { return f->adminPassForm; }, false},
    {"service menu", [](AbstractForms* f) -> QWidget* { return f->adminForm; }, false},
    {"information", [](AbstractForms* f) -> QWidget* { return f->adminInfoForm; }, false},
    {"payment search", [](AbstractForms* f) -> QWidget* { return f->paySearchForm; }, false},
    {"encashment",
     [](AbstractForms* f) -> QWidget* { return f->newEncashmentForm; }, false},
    {"settings", [](AbstractForms* f) -> QWidget* { return f->settingsForm; }, false},
    {"logs", [](AbstractForms* f) -> QWidget* { return f->logsForm; }, false},
};

// Sampled points of the screen where the root shows through.
int rootShowing(const QImage& screen)
{
    int count = 0;
    for (int y = 0; y < screen.height(); y += 8)
        for (int x = 0; x < screen.width(); x += 8)
            count += (screen.pixel(x, y) & 0xffffff) == (rootColour & 0xffffff);
    return count;
}

// Texts of the window that its shown widgets draw cut at the fonts the
// set-up installs: a one-line label lower or narrower than its text, a
// wrapping one lower than its lines, an
// empty line edit's placeholder cut short, a table column narrower than its
// header or its cells (the window check judges the tabs and the headers).
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty())
            continue;
        // A label that wraps its text onto lines its height does not hold.
        if (l->wordWrap() && !Qt::mightBeRichText(l->text())) {
            const QFontMetrics fm(l->font());
            const QRect room = l->contentsRect();
            const QRect lines = fm.boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                                Qt::TextWordWrap | int(l->alignment()), l->text());
            // More than half a line missing: a pixel of a line's box is no cut.
            const int count = qRound(double(lines.height()) / fm.lineSpacing());
            const int need = count * fm.lineSpacing();
            if (count > 1 && room.height() + fm.lineSpacing() / 2 < need)
                cut << QStringLiteral("%1 \"%2\": %3 lines %4 high in a label %5 high, %6 wide")
                           .arg(l->objectName(), l->text())
                           .arg(count)
                           .arg(need)
                           .arg(room.height())
                           .arg(room.width());
            continue;
        }
        if (l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        // The ink of the lines as the label places them, against the label's
        // own rectangle, which clips what it draws.
        const QFontMetrics fm(l->font());
        const QStringList lines = l->text().split(QLatin1Char('\n'));
        const QRect room = l->contentsRect();
        const QRect box = fm.boundingRect(room, int(l->alignment()), l->text());
        const int inkTop = box.top() + fm.ascent() + fm.tightBoundingRect(lines.first()).top();
        const int inkBottom = box.top() + (lines.size() - 1) * fm.lineSpacing() + fm.ascent()
                              + fm.tightBoundingRect(lines.last()).bottom();
        int width = 0;
        for (const QString& line : lines)
            width = qMax(width, fm.horizontalAdvance(line));
        if (inkTop < 0 || inkBottom >= l->height() || width > room.width())
            cut << QStringLiteral("%1 \"%2\": ink %3..%4 in a label %5 high, %6 wide in %7")
                       .arg(l->objectName(), l->text())
                       .arg(inkTop)
                       .arg(inkBottom)
                       .arg(l->height())
                       .arg(width)
                       .arg(room.width());
    }
    cut += PlaceholderFit::cutPlaceholders(window);
    for (QTableView* t : window->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(window) || !t->model())
            continue;
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            const int need = qMax(static_cast<QAbstractItemView*>(t)->sizeHintForColumn(c), t->horizontalHeader()->sectionSizeHint(c));
            if (!t->isColumnHidden(c) && t->columnWidth(c) < need)
                cut << QStringLiteral("column %1 of %2 needs %3 in %4")
                           .arg(c)
                           .arg(t->objectName())
                           .arg(need)
                           .arg(t->columnWidth(c));
        }
    }
    return cut;
}

// A drop-down list opened as a finger opens it, the entry under the finger
// (the second) highlighted, as the window check judges it; the screen while
// it is open is kept as shot when one is named.
void keepScreenshot(const QImage& picture, const QString& name);

QStringList touchedListMisfits(QComboBox* combo, const QString& shot = QString())
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitForWindowExposed(view->window(), 30000))
        return {combo->objectName() + QStringLiteral(": the list does not open")};
    const QModelIndex entry = view->model()->index(qMin(1, combo->count() - 1), combo->modelColumn(), view->rootIndex());
    QTest::mouseMove(view->viewport(), (view->visualRect(entry) & view->viewport()->rect()).center());
    if (!SignalWaiter::waitFor([&] { return view->currentIndex() == entry; }, 5000))
        view->setCurrentIndex(entry);
    QCoreApplication::processEvents();
    const QStringList misfits = WindowFit::openListMisfits(combo);
    if (!shot.isEmpty())
        keepScreenshot(combo->screen()->grabWindow(0).toImage(), shot);
    combo->hidePopup();
    return misfits;
}

// Each drop-down list of the shown page, opened as a finger opens it, the
// entry under the finger (the second) highlighted: the window check judges
// its entries and the highlight. A list on a page of a tab widget within the
// page is left to that page.
void cutOpenLists(QWidget* window, QWidget* within, QStringList& cut)
{
    for (QComboBox* combo : within->findChildren<QComboBox*>()) {
        bool onPage = false;
        for (QWidget* p = combo->parentWidget(); p && p != within; p = p->parentWidget())
            onPage = onPage || qobject_cast<QTabWidget*>(p);
        if (onPage || !combo->isVisibleTo(window) || !combo->isEnabled() || combo->count() == 0)
            continue;
        cut += touchedListMisfits(combo);
    }
}

// The cut texts of every page of the window's tab widgets, nested ones too.
void cutTextsOfPages(QWidget* window, QWidget* within, QStringList& cut)
{
    for (QTabWidget* tabs : within->findChildren<QTabWidget*>()) {
        bool nested = false;
        for (QWidget* p = tabs->parentWidget(); p && p != within; p = p->parentWidget())
            nested = nested || qobject_cast<QTabWidget*>(p);
        if (nested)
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // The page's new texts widen its widgets level by level, each
            // layout asking its parent's through a posted request.
            for (int level = 0; level < 16; ++level)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            cut += cutTexts(window) + WindowFit::misfits(window);
            cutOpenLists(window, tabs->widget(i), cut);
            cutTextsOfPages(window, tabs->widget(i), cut);
        }
        tabs->setCurrentIndex(was);
    }
}

QStringList cutTextsOnEveryPage(QWidget* window)
{
    QStringList cut = cutTexts(window) + WindowFit::misfits(window);
    cutOpenLists(window, window, cut);
    cutTextsOfPages(window, window, cut);
    cut.removeDuplicates();
    return cut;
}

// Keeps the picture as FULLSCREEN_SCREENSHOTS/<skin>/<name>.png, when that is set.
void keepScreenshot(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("FULLSCREEN_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    const QString file = folder + QLatin1Char('/') + skinName + QLatin1Char('/')
                         + QString(name).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png");
    QDir().mkpath(QFileInfo(file).path());
    picture.save(file);
}

// Whether the widget's window, as the X server has it, covers its screen:
// none of the root showing, not larger than the screen, in the full-screen
// state, every widget inside it, every button's caption whole. Says what is
// wrong; keeps the picture under FULLSCREEN_SCREENSHOTS/<skin>/<name>.png.
// Without fit, what lies inside the window is left to the caller.
bool windowCoversTheScreen(QWidget* widget, const QString& name, bool fit = true)
{
    // A change of texts (a new language) lays the window out anew only when
    // its posted layout requests are served: a window that grew past the
    // screen by them would otherwise be judged at its old size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* window = widget->window();
    if (!QTest::qWaitForWindowExposed(window, 30000)) {
        qWarning("%s: %s is not exposed", qPrintable(name), window->metaObject()->className());
        return false;
    }
    // Painted now, so that the server's picture is the window's state (an
    // X request is served after the ones before it).
    window->repaint();
    QScreen* screen = window->screen();
    int showing = -1;
    QImage grab;
    const bool covered = SignalWaiter::waitFor(
        [&] { return (showing = rootShowing(grab = screen->grabWindow(0).toImage())) == 0; }, 30000);
    keepScreenshot(grab, name);
    const QString where = QStringLiteral("%1 (%2) at %3,%4 %5x%6")
                              .arg(name, QString::fromLatin1(window->metaObject()->className()))
                              .arg(window->x())
                              .arg(window->y())
                              .arg(window->width())
                              .arg(window->height());
    if (!covered) {
        qWarning("%s shows %d points of the root", qPrintable(where), showing);
        return false;
    }
    // Not larger either: nothing of the window lies past the screen's edge.
    if (window->geometry() != screen->geometry() || !(window->windowState() & Qt::WindowFullScreen)) {
        qWarning("%s is not full screen on %dx%d", qPrintable(where), screen->size().width(),
                 screen->size().height());
        return false;
    }
    // Layouts that are still to settle place the widgets as the next picture shows them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QStringList cut = fit ? WindowFit::misfits(window) + WindowFit::cutLabels(window) : QStringList();
    if (!cut.isEmpty()) {
        qWarning("%s cuts %s", qPrintable(where), qPrintable(cut.join(QLatin1String(", "))));
        return false;
    }
    return true;
}

// The check of one window the kiosk shows: it covers the screen (the
// picture kept as the shot) and what it cuts or places outside the screen,
// on any of its pages, and its labels' texts cut, are added to cut. False
// when it does not cover the screen.
bool checkWindow(QWidget* window, const QString& shot, QStringList& cut)
{
    if (!windowCoversTheScreen(window, shot, false))
        return false;
    for (const QString& c : cutTextsOnEveryPage(window) + WindowFit::cutLabels(window->window()))
        cut << shot + QStringLiteral(": ") + c;
    return true;
}

// The kiosk's shown windows: top-level, visible, no pop-up or tool tip.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            shown << w;
    }
    return shown;
}

// One row of the test per language of the kiosk.
void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "ru", "pt"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void useSkinOfTheRun(const QString& language)
{
    using namespace Setting;
    KioskFixture::setSetting(Settings::keyPath<general>(general::language), language);
    const QStringList size = screenSize.split(QLatin1Char('x'));
    KioskFixture::setSetting(Settings::keyPath<general>(general::skin),
                             skinName == QLatin1String("showcase") ? skinName : QStringLiteral("default"));
    KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), size.value(0).toInt());
    KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), size.value(1).toInt());
    KioskFixture::setSetting(Settings::keyPath<plugins>(plugins::splashScreen), QString());
}
}

// Runs on the test's X server.
class SkinWindows : public QObject
{
    Q_OBJECT

    TempAppRoot m_root;
    AbstractForms* m_forms = nullptr;
    Translator m_translator;

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString name = ModuleLoader::instance()->loadPluginFile(pluginFile);
        m_forms = qobject_cast<AbstractForms*>(ModuleLoader::instance()->rootObject(name));
        QVERIFY2(m_forms, qPrintable(name));
        m_forms->init();
        QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height()), screenSize);
        QVERIFY2(rootShowing(screen->grabWindow(0).toImage()) > 0, "the root is not painted");
    }

    // Each screen in each of the kiosk's languages: a caption that fits in
    // English may not in Russian or Portuguese.
    void coversTheScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        for (const char* language : {"en", "ru", "pt"})
            for (int i = 0; i < int(sizeof shown / sizeof shown[0]); ++i)
                QTest::addRow("%s %s", language, shown[i].name) << QString::fromLatin1(language) << i;
    }
    void coversTheScreen()
    {
        QFETCH(QString, language);
        QFETCH(int, index);
        if (m_translator.language() != language) {
            m_translator.setLanguage(language);
            m_forms->updateTranslation();
        }
        QWidget* widget = shown[index].screen(m_forms);
        if (!widget)
            QSKIP("the skin has no such screen");
        if (shown[index].central)
            m_forms->setAndShowCentralWidget(widget);
        else
            m_forms->showWidgetFullScreen(widget);
        const QString name = QString::fromLatin1(shown[index].name);
        QVERIFY(windowCoversTheScreen(widget, language == QLatin1String("en") ? name : language + QLatin1Char('/') + name));
    }

    void cleanupTestCase()
    {
        if (m_forms)
            m_forms->hideAllWithExcept(nullptr);
    }
};

// Runs on the test's X server: the kiosk core on the skin, its service zone
// walked as a collector walks it, each window checked as it comes.
class ZoneWindows : public CoreFixture
{
    Q_OBJECT

    AbstractForms* f = nullptr;

    bool reaches(QWidget* screen)
    {
        return SignalWaiter::waitFor([this, screen] { return f->getCurrentWidget() == screen; }, 30000);
    }
    QString zoneShot(const QString& name) const
    {
        return QStringLiteral("zone/") + m_language + QLatin1Char('/') + name;
    }
    // The window covers the screen; what it cuts on any of its pages is kept.
    bool shownWhole(QWidget* screen, const QString& shot)
    {
        return checkWindow(screen->window(), zoneShot(shot), m_cut);
    }
    // A click on the screen's visible button of that name (the skins make some tool buttons).
    static bool press(QWidget* screen, const char* name)
    {
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>(QLatin1String(name))) {
            if (b->isVisibleTo(screen) && b->isEnabled()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return true;
            }
        }
        qWarning("no button %s to press on %s", name, screen->metaObject()->className());
        return false;
    }
    QStringList m_cut;
    QString m_language;

private slots:
    void serviceWindowsCoverTheScreen_data()
    {
        addLanguageRows();
    }
    void serviceWindowsCoverTheScreen()
    {
        QFETCH(QString, language);
        using namespace Setting;
        m_cut.clear();
        m_language = language;
        fx->addProvider();
        useSkinOfTheRun(language);
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("7001"));
        QVERIFY(startCore(true));
        f = core->forms;
        QVERIFY(f);
        // As a change of the language does: every screen takes its texts again.
        core->onLanguageChanged();

        // The way a number screen's service key takes.
        core->onNeedGoToAdminPass(QString());
        QWidget* pass = f->adminPassForm;
        QVERIFY(reaches(pass));
        QVERIFY(shownWhole(pass, "1_password"));
        QVERIFY(OnScreenKeys::typeDigits(pass, QStringLiteral("7001")));
        QVERIFY(press(pass, "pbNext"));
        QWidget* menu = f->adminForm;
        QVERIFY(reaches(menu));
        QVERIFY(shownWhole(menu, "2_menu"));

        const struct { const char* button; QWidget* screen; const char* shot; } visits[] = {
            {"pbInformation", f->adminInfoForm, "3_information"},
            {"pbSearchPayment", f->paySearchForm, "4_search"},
            {"pbSendLogs", f->logsForm, "5_logs"},
            {"pbSettings", f->settingsForm, "6_settings"}};
        // A payment for the search to list.
        const qulonglong session = core->dbPay->getNewSession();
        QVERIFY(core->dbPay->addPayment(core->dbPay->getProvider(QStringLiteral("p1")), 10, 0, session, false) > 0);
        for (const auto& v : visits) {
            QVERIFY2(press(menu, v.button), v.button);
            QVERIFY2(reaches(v.screen), v.button);
            // The search as it opens, its table empty, then with the payment found.
            if (v.screen == static_cast<QWidget*>(f->paySearchForm)) {
                QVERIFY(shownWhole(v.screen, "4_search_empty"));
                QVERIFY(press(v.screen, "pbSearch"));
            }
            QVERIFY(shownWhole(v.screen, v.shot));
            // A touch on the search line brings the keyboard in.
            if (v.screen == static_cast<QWidget*>(f->paySearchForm)) {
                auto* line = v.screen->findChild<QWidget*>(QStringLiteral("leSearchString"));
                auto* keyboard = v.screen->findChild<QWidget*>(QStringLiteral("pageKeyboard"));
                QVERIFY(line && keyboard);
                QTest::mouseClick(line, Qt::LeftButton);
                QVERIFY(SignalWaiter::waitFor([keyboard] { return keyboard->isVisible(); }, 30000));
                QVERIFY(shownWhole(v.screen, "4_search_keyboard"));
            }
            QVERIFY(press(v.screen, "pbBack"));
            QVERIFY(reaches(menu));
        }

        // A saved change that needs a reboot: the menu's Back asks for it.
        AdminHelper* helper = core->adminka->adminHelper();
        helper->setSettingsChangeAction(AbstractAdminHelper::NeedRestartAll, true);
        QVERIFY(press(menu, "pbBack"));
        QWidget* question = f->wgtQuestion;
        QVERIFY(reaches(question));
        QVERIFY(shownWhole(question, "7_reboot_question"));
        QVERIFY(press(question, "pbBack"));
        QVERIFY(reaches(menu));
        QVERIFY(windowCoversTheScreen(menu, zoneShot("8_menu_again")));
        helper->setSettingsChangeAction(AbstractAdminHelper::NeedRestartAll, false);

        // The encashment screen and an alert over it.
        QVERIFY(press(menu, "pbEncashment"));
        QWidget* encashment = f->newEncashmentForm;
        QVERIFY(reaches(encashment));
        QVERIFY(shownWhole(encashment, "9_encashment"));
        QVERIFY(QMetaObject::invokeMethod(core->adminka, "showCassetteOpenedAlert", Q_ARG(int, 1)));
        QVERIFY(reaches(question));
        QVERIFY(windowCoversTheScreen(question, zoneShot("10_cassette_alert")));
        QVERIFY(press(question, "pbBack"));
        QVERIFY(reaches(encashment));
        QVERIFY(windowCoversTheScreen(encashment, zoneShot("11_encashment_again")));
        for (const QString& c : m_cut)
            qWarning("cut: %s", qPrintable(c));
        QVERIFY2(m_cut.isEmpty(), "texts cut (above)");
    }

    // A collector at a kiosk with a bill validator and a dispenser (notedrop
    // on an LCDM-2000 simulator), after two dispenses a restart cut short,
    // gives both empty cassettes their banknote and loads them by touch,
    // registers the visit and leaves: every page the encashment window
    // shows on the way covers the screen and cuts nothing, in each
    // language, with sums up to the largest a load can give (the count
    // editor's six digits of the largest note), and each cassette holds
    // what was typed. The cut dispenses' note names the cassettes as their
    // tiles do, on a line of its own, until the visit is registered. On the
    // big default screen both dispenser cassettes' tiles are in view
    // whenever the list shows.
    void collectorLoadsADispenserCassette_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<QStringList>("counts");
        // Busy: the dispenser still pays out 3 + 3 notes a killed kiosk asked for when this one starts.
        QTest::addColumn<bool>("busy");
        QTest::newRow("en") << "en" << "500" << QStringList{"40", "1"} << false;
        QTest::newRow("pt 20 of 100 each") << "pt" << "100" << QStringList{"20", "20"} << false;
        QTest::newRow("en 50 000 and 100 000") << "en" << "100" << QStringList{"500", "1000"} << false;
        QTest::newRow("ru full cassettes of 5000") << "ru" << "5000" << QStringList{"2000", "2000"} << false;
        for (const char* language : {"en", "ru", "pt"})
            QTest::addRow("%s largest", language) << language << "5000" << QStringList{"999999", "999999"} << false;
        QTest::newRow("pt dispenser busy at the start") << "pt" << "100" << QStringList{"97", "97"} << true;
    }
    void collectorLoadsADispenserCassette()
    {
        QFETCH(QString, language);
        QFETCH(QString, nominal);
        QFETCH(QStringList, counts);
        QFETCH(bool, busy);
        using namespace Setting;
        m_cut.clear();
        m_language = language;
        // The shots of each row apart.
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const auto shot = [&row](const QString& name) { return row + QLatin1Char('_') + name; };
        LcdmSimulator sim('T');
        QVERIFY(sim.isValid());
        sim.setNotes(0, 100);
        sim.setNotes(1, 100);
        sim.start();
        fx->addProvider();
        useSkinOfTheRun(language);
        KioskFixture::setSetting(Settings::keyPath<plugins>(plugins::dispenser),
                                 QStringLiteral("plugins/notedrop.plugin.dll"));
        KioskFixture::setSetting(Settings::keyPath<devices>(devices::dispenserPort), sim.portName());
        KioskFixture::setSetting(Settings::keyPath<general>(general::collectorPassword), QStringLiteral("7002"));
        useFakeValidator();
        // Two dispenses a restart cut short, booked as planned, wait for the count.
        {
            MoneyJournal journal;
            journal.load();
            const auto plan = [](int cassette, double nominal, int count) {
                QJsonObject box;
                box.insert(QStringLiteral("cassette"), cassette);
                box.insert(QStringLiteral("notes"), MoneyJournal::notesToJson(BanknoteCountList(
                                                        Banknote(Banknote::Note, nominal, 643), count)));
                return box;
            };
            const struct { int session; double amount; QJsonArray plan; } cut[] = {
                {8, 2400, {plan(4, 500, 4), plan(5, 100, 4)}}, {9, 1000, {plan(5, 100, 10)}}};
            for (const auto& c : cut) {
                QJsonObject entry;
                entry.insert(QStringLiteral("kind"), QLatin1String(MoneyJournal::KindDispenseUnconfirmed));
                entry.insert(QStringLiteral("session"), c.session);
                entry.insert(QStringLiteral("amount"), c.amount);
                entry.insert(QStringLiteral("plan"), c.plan);
                QVERIFY(journal.append(entry) > 0);
            }
        }
        if (busy) {
            sim.setNoteMs(2500);
            QVERIFY(sim.dispenseForAGoneHost(3, 3));
            QVERIFY(SignalWaiter::waitFor([&sim] { return sim.paying(); }, 30000));
        }
        QVERIFY(startCore());
        f = core->forms;
        QVERIFY(f);
        // As a change of the language does: every screen takes its texts again.
        core->onLanguageChanged();
        if (busy) {
            // The plug stands in at the start; the dispenser, tried again
            // while the kiosk is idle, takes its place once it is done.
            core->devices->setRetryInterval(500);
            QVERIFY(SignalWaiter::waitFor([this] {
                return !core->devices->dispenserIsPlug && CassetteRegistry::instance()->cassette(4)
                    && !core->devices->isLost(dynamic_cast<AbstractDevice*>(core->devices->dispenser));
            }, 120000));
            QVERIFY(!sim.paying());
            sim.setNoteMs(0);
        }

        core->onNeedGoToAdminPass(QString());
        QWidget* pass = f->adminPassForm;
        QVERIFY(reaches(pass));
        QVERIFY(OnScreenKeys::typeDigits(pass, QStringLiteral("7002")));
        QVERIFY(press(pass, "pbNext"));
        QWidget* encashment = f->newEncashmentForm;
        QVERIFY(reaches(encashment));
        QVERIFY(shownWhole(encashment, shot("d1_encashment")));
        // Each sum beside its name where the pair has the width for both;
        // on the big default screen both cassettes' tiles in view at once.
        const QStringList cassettes{CassetteRegistry::cassetteName(4), CassetteRegistry::cassetteName(5)};
        const QStringList tiles = cassettes + QStringList{CassetteRegistry::cassetteName(3)};
        // (Cassettes of the count editor's largest loads put every sum under
        // its name: then the list may scroll.)
        const bool atAGlance = screenSize == QLatin1String("1280x1024");
        bool largestLoaded = false;
        const auto tilesShown = [&](const QString& step) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QStringList wrong = CassetteTiles::misplacedSums(encashment);
            // (A screen whose names put their sums under them may scroll its list with or without the note.)
            if (atAGlance && !largestLoaded && CassetteTiles::sumsUnderNames(encashment) == 0)
                wrong += CassetteTiles::outOfView(encashment, tiles);
            for (const QString& w : qAsConst(wrong))
                m_cut << step + QStringLiteral(": ") + w;
        };
        tilesShown(shot("d1_encashment"));
        // The note, one line a dispense, names the cassettes as their tiles
        // do, in the kiosk's language, with the notes and sums; it lies on a
        // line of its own and leaves the bottom row's keys their width.
        auto* note = encashment->findChild<QLabel*>(QStringLiteral("lUnconfirmedDispenses"));
        QVERIFY(note && note->isVisible());
        const QStringList lines = note->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QStringLiteral("2400.00")) && lines[0].contains(cassettes[0] + QStringLiteral(": 4\u00a0x\u00a0500"))
                     && lines[0].contains(cassettes[1] + QStringLiteral(": 4\u00a0x\u00a0100")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("1000.00")) && lines[1].contains(cassettes[1] + QStringLiteral(": 10\u00a0x\u00a0100"))
                     && !lines[1].contains(cassettes[0]),
                 qPrintable(lines[1]));
        QWidget* buttons = encashment->findChild<QWidget*>(QStringLiteral("wButtons"));
        QVERIFY(buttons && !buttons->isAncestorOf(note));
        QVERIFY(!QRect(note->mapTo(encashment, QPoint(0, 0)), note->size())
                     .intersects(QRect(buttons->mapTo(encashment, QPoint(0, 0)), buttons->size())));
        QMap<QString, int> keyWidths;
        for (const char* key : {"pbBack", "pbEncashment"})
            keyWidths[QLatin1String(key)] = encashment->findChild<QWidget*>(QLatin1String(key))->width();
        // The tile of the cassette of that id (3 the rejector, 4 and 5 the cassettes).
        const auto tile = [encashment](int id) -> QWidget* {
            ICassette* c = CassetteRegistry::instance()->cassette(id);
            for (QWidget* w : encashment->findChildren<QWidget*>())
                if (c && qstrcmp(w->metaObject()->className(), "CassetteView") == 0
                    && w->findChild<QLabel*>(QStringLiteral("labelName"))->text() == c->title())
                    return w;
            qWarning("no tile of cassette %d", id);
            return nullptr;
        };
        const auto choose = [&](int id, const QString& name) {
            QWidget* t = tile(id);
            if (!t)
                return false;
            QTest::mouseClick(t, Qt::LeftButton);
            if (!SignalWaiter::waitFor([t] { return t->property("selected").toBool(); }, 30000)
                || !shownWhole(encashment, name))
                return false;
            tilesShown(name);
            return true;
        };
        // Each cassette's page, the first cassette's last.
        for (int id : {3, 5, 4})
            QVERIFY2(choose(id, shot(QStringLiteral("d2_cassette_%1").arg(id))), qPrintable(QString::number(id)));

        // Waits for the visible button of that name to take a press.
        const auto enabled = [encashment](const char* name) {
            return SignalWaiter::waitFor([encashment, name] {
                auto* b = OnScreenKeys::button(encashment, name);
                return b && b->isEnabled();
            }, 30000);
        };
        QWidget* column = encashment->findChild<QWidget*>(QStringLiteral("scrollCassetteGroupList"));
        QVERIFY(column);
        for (int i = 0; i < counts.size(); ++i) {
            const int id = 4 + i;
            const QString step = QStringLiteral("cassette %1: ").arg(id);
            if (i > 0)
                QVERIFY2(choose(id, shot(QStringLiteral("d2_cassette_%1").arg(id))), qPrintable(step));
            // Its banknote, picked in the open list by touch.
            QVERIFY2(press(encashment, "pushButtonChangeNominal"), qPrintable(step));
            auto* box = encashment->findChild<QComboBox*>(QStringLiteral("comboBoxNominal"));
            QVERIFY(box && box->isVisible());
            QVERIFY(shownWhole(encashment, shot("d3_banknote")));
            if (i == 0) {
                const QStringList listMisfits = touchedListMisfits(box, zoneShot(shot("d3_banknote_list")));
                QVERIFY2(listMisfits.isEmpty(), qPrintable(listMisfits.join(QLatin1Char('\n'))));
            }
            QTest::mouseClick(box, Qt::LeftButton);
            QAbstractItemView* list = box->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window(), 30000));
            const QModelIndex at = list->model()->index(box->findText(nominal), box->modelColumn(), list->rootIndex());
            QVERIFY2(at.isValid(), qPrintable(step + nominal));
            list->scrollTo(at);
            // The list takes no release for a moment after it opened: the finger touches again.
            QVERIFY(SignalWaiter::waitFor([list, at] {
                if (list->isVisible())
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(at).center());
                return !list->isVisible();
            }, 30000));
            QCOMPARE(box->currentText(), nominal);
            QVERIFY(press(encashment, "pushButtonChange"));

            // The count, typed on the count editor's pad.
            QVERIFY(enabled("pushButtonLoad"));
            QVERIFY(shownWhole(encashment, shot("d4_cassette_page")));
            tilesShown(shot("d4_cassette_page"));
            QVERIFY(press(encashment, "pushButtonLoad"));
            QVERIFY(SignalWaiter::waitFor([encashment] { return OnScreenKeys::button(encashment, "pushButtonCancel"); },
                                          30000));
            QVERIFY(shownWhole(encashment, shot("d5_count")));
            QVERIFY(OnScreenKeys::typeDigits(encashment, counts[i]));
            QVERIFY(shownWhole(encashment, shot("d6_count_typed")));
            QVERIFY(press(encashment, "pushButtonChange"));
            largestLoaded = largestLoaded || counts[i] == QLatin1String("999999");
            // The cassette and its stored box hold the note and the count typed.
            ICassette* cassette = CassetteRegistry::instance()->cassette(id);
            QVERIFY(cassette);
            const BanknoteCountList typed(BanknoteCount(Banknote(Banknote::Note, nominal.toDouble(), 643), counts[i].toInt()));
            QVERIFY2(SignalWaiter::waitFor([cassette, &typed] { return cassette->banknotes() == typed; }, 30000),
                     qPrintable(step + cassette->banknotes().toText()));
            QCOMPARE(core->dbEnc->getBanknoteBoxState(id, OpenRecordId), typed);
            QLabel* sum = tile(id)->findChild<QLabel*>(QStringLiteral("labelSumm"));
            // The longer sum widens the tiles' column once the layouts up to the window have run.
            QVERIFY(SignalWaiter::waitFor([sum, column] {
                return !sum->text().startsWith(QLatin1Char('0')) && column->width() >= column->minimumSizeHint().width();
            }, 30000));
            QVERIFY(shownWhole(encashment, shot(QStringLiteral("d7_loaded_%1").arg(id))));
            tilesShown(shot(QStringLiteral("d7_loaded_%1").arg(id)));
        }

        // The visit registered, the zone left.
        QVERIFY(press(encashment, "pbEncashment"));
        // The kiosk has no printer: a notice says so, its Back leads back.
        QWidget* notice = f->wgtQuestion;
        QVERIFY(reaches(notice));
        QVERIFY(shownWhole(notice, shot("d8_no_receipt")));
        QVERIFY(press(notice, "pbBack"));
        QVERIFY(reaches(encashment));
        QVERIFY(enabled("pbBack"));
        QVERIFY(shownWhole(encashment, shot("d9_registered")));
        // The count settled the cut dispenses: the note is gone, the keys as wide as with it.
        QVERIFY(SignalWaiter::waitFor([note] { return !note->isVisible(); }, 30000));
        for (auto k = keyWidths.cbegin(); k != keyWidths.cend(); ++k)
            QCOMPARE(encashment->findChild<QWidget*>(k.key())->width(), k.value());
        QVERIFY(press(encashment, "pbBack"));
        QVERIFY(SignalWaiter::waitFor([this, encashment] { return f->getCurrentWidget() != encashment; }, 30000));
        for (const QString& c : qAsConst(m_cut))
            qWarning("cut: %s", qPrintable(c));
        QVERIFY2(m_cut.isEmpty(), "texts cut (above)");
        // The books hold what the collector counted in the device.
        if (busy) {
            QCOMPARE(sim.notes(0), counts[0].toInt());
            QCOMPARE(sim.notes(1), counts[1].toInt());
            QCOMPARE(sim.notesOut(0) + sim.notesOut(1), 6);
        }
    }
};

// Runs on the test's X server: the kiosk core on the skin, a payment of
// each payment plug-in walked as a customer walks it (the number typed on
// the screen's keys, the screens' forward buttons pressed) until it waits
// for the gateway, a device or the customer's money (the card offer's sale
// paid on the demo to its end); every window shown on the way is checked.
class PluginWindows : public CoreFixture
{
    Q_OBJECT

    AbstractForms* f = nullptr;
    QStringList m_cut;

    QStringList m_entries;
    QStringList m_typed;
    // Whether the walk pays on the kiosk's cash-in (a note of 10, then its
    // forward button) and goes on to the plug-in's last screen.
    bool m_pays = false;

    // The sample catalogue's provider of the plug-in, with the fields that
    // bring its screens, and what a customer types on its number screens in
    // turn (the account 123456 has the check number 45); the HTML page
    // plug-in's page is the catalogue's too. The card offer's sale is paid
    // on the demo, whose payments are final at once, to its completion.
    static QString sampleProvider(const QString& plugin, QStringList* entries, bool* pays)
    {
        static const struct { const char* plugin; const char* id; QStringList entries; bool pays; } providers[] = {
            {"accountpay", "3003", {"123456"}},
            {"cardoffer", "1104", {}, true},
            {"cashout", "c6", {}},
            {"contractpay", "2008", {"123456"}},
            // Account, check number, penalty, day and night readings.
            {"energypay", "2004", {"123456", "45", "10", "1234", "567"}},
            {"html", "5003", {}},
            {"meterpay", "2006", {"01234567890"}},
            {"pin", "1103", {}},
            // Account, amount.
            {"powerbills", "2005", {"123456", "10"}},
            {"quendal_cashout", "6001", {"123456789012"}},
            {"quendal_purchase", "6002", {}},
            {"statefines", "5002", {}},
            {"tokenvend", "2007", {"01234567890"}}};
        for (const auto& p : providers) {
            if (plugin == QLatin1String(p.plugin)) {
                *entries = p.entries;
                *pays = p.pays;
                return QLatin1String(p.id);
            }
        }
        return QString();
    }
    // What the kiosk shows: its windows, the screens of its own and of the
    // plug-ins' inside them (the widgets of classes of the kiosk's own, each
    // instance apart) and the texts they show.
    static QString shownScreens()
    {
        QStringList shown;
        auto name = [](QWidget* w) {
            return QStringLiteral("%1@%2").arg(QString::fromLatin1(w->metaObject()->className())).arg(quintptr(w), 0, 16);
        };
        for (QWidget* w : shownWindows()) {
            shown << name(w);
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (!c->isVisibleTo(w))
                    continue;
                if (c->metaObject()->className()[0] != 'Q')
                    shown << name(c);
                else if (auto* l = qobject_cast<QLabel*>(c))
                    shown << l->text();
            }
        }
        return shown.join(QLatin1Char(' '));
    }
    // Clicks the pad key of each digit: one named after the digit, else one showing it.
    static bool typeDigits(QWidget* window, const QString& digits)
    {
        for (const QChar d : digits) {
            QAbstractButton* key = nullptr;
            for (const QString& name : {QStringLiteral("pbDigit_%1").arg(d), QStringLiteral("pb_%1").arg(d)}) {
                for (QAbstractButton* b : window->findChildren<QAbstractButton*>(name)) {
                    if (b->isVisibleTo(window) && b->isEnabled())
                        key = b;
                }
            }
            if (!key)
                key = OnScreenKeys::keyShowing(window, QString(d));
            if (!key) {
                qWarning("no key for '%s' on %s", qPrintable(QString(d)), window->metaObject()->className());
                return false;
            }
            QTest::mouseClick(key, Qt::LeftButton);
        }
        return true;
    }
    // The shown window that the X server shows on top: the one whose own
    // picture the screen's is, at nearly every sampled point; null when none
    // is. shown: how many windows were shown then.
    static QWidget* windowOnTop(int* shown)
    {
        QWidget* top = nullptr;
        SignalWaiter::waitFor([&] {
            QCoreApplication::processEvents();
            top = nullptr;
            const QList<QWidget*> windows = shownWindows();
            *shown = windows.size();
            if (windows.isEmpty())
                return false;
            const QImage screen =
                windows.first()->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            for (QWidget* w : windows) {
                const QImage own = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QPoint at = w->geometry().topLeft();
                int points = 0, same = 0;
                for (int y = 0; y < own.height(); y += 8)
                    for (int x = 0; x < own.width(); x += 8) {
                        if (!screen.rect().contains(at + QPoint(x, y)))
                            continue;
                        ++points;
                        same += (own.pixel(x, y) & 0xffffff) == (screen.pixel(at + QPoint(x, y)) & 0xffffff);
                    }
                if (points > 0 && same >= points * 98 / 100)
                    top = w;
            }
            return top != nullptr;
        }, 30000);
        return top;
    }
    // The plug-in's own screen that the window shows: its visible child of
    // a class of the plug-in's (the card offer's screens are "Wgt..."), else
    // the window itself.
    static QString screenOf(QWidget* window)
    {
        for (QWidget* c : window->findChildren<QWidget*>()) {
            const QByteArray name = c->metaObject()->className();
            if (c->isVisibleTo(window) && name.startsWith("Wgt"))
                return QString::fromLatin1(name);
        }
        return QString::fromLatin1(window->metaObject()->className());
    }
    // A note of 10 into the kiosk's cash-in, as far as its forward button takes it.
    bool insertTen()
    {
        if (!QMetaObject::invokeMethod(core->devices->billValidator->asQObject(), "sendStacked", Q_ARG(int, 1),
                                       Q_ARG(double, 10.0)))
            return false;
        return SignalWaiter::waitFor([this] {
            for (QAbstractButton* b : f->wgtTarvik->findChildren<QAbstractButton*>(QStringLiteral("pbNext")))
                if (b->isVisibleTo(f->wgtTarvik) && b->isEnabled())
                    return true;
            return false;
        }, 30000);
    }
    // Fills an empty entry of the window on its keys (the provider's next
    // entry, else a phone number) and presses its forward button, Yes to a
    // question that leads to a screen of its own; on a list, its first
    // choice. False when the window has none to press.
    bool forward(QWidget* window)
    {
        for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
            if (e->isVisibleTo(window) && e->text().isEmpty()) {
                const QString entry = m_entries.isEmpty() ? QStringLiteral("9161234567") : m_entries.takeFirst();
                m_typed << entry;
                if (!typeDigits(window, entry))
                    return false;
                break;
            }
        }
        if (f->getCurrentWidget() == static_cast<QWidget*>(f->wgtPaymentButtons)) {
            for (QAbstractButton* b : f->wgtPaymentButtons->findChildren<QAbstractButton*>()) {
                if (!b->property("html").toString().isEmpty() && b->isVisibleTo(window) && b->isEnabled()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return true;
                }
            }
        }
        for (const char* name : {"pbNext", "pbYes", "pbOk", "pbForward", "pbLeave"}) {
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>(QLatin1String(name))) {
                if (b->isVisibleTo(window) && b->isEnabled()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return true;
                }
            }
        }
        return false;
    }

    // The kiosk core on the skin in the language, on the fake validator, its main menu shown.
    bool startOnTheMainMenu(const QString& language)
    {
        useSkinOfTheRun(language);
        useFakeValidator();
        if (!startCore() || !(f = core->forms))
            return false;
        // As a change of the language does: every screen takes its texts again.
        core->onLanguageChanged();
        core->goToSelectProviderForm();
        return SignalWaiter::waitFor([this] { return f->getCurrentWidget() == static_cast<QWidget*>(f->wgtSelect); },
                                     30000);
    }

private slots:
    // The customer's screens filled from the sample catalogue: the main menu,
    // every group's page, the provider search with names found and the
    // payment lookup.
    void catalogueScreensCoverTheScreen_data()
    {
        addLanguageRows();
    }
    void catalogueScreensCoverTheScreen()
    {
        QFETCH(QString, language);
        m_cut.clear();
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        // The dealer's texts as a set-up names them, the phone a long one.
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::supportPhone),
                                 QStringLiteral("+7 (800) 555-35-35, +7 (495) 123-45-67"));
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::paySystemName),
                                 QStringLiteral("Tarvik Payments"));
        QVERIFY(startOnTheMainMenu(language));
        const auto current = [this](QWidget* screen) {
            return SignalWaiter::waitFor([this, screen] { return f->getCurrentWidget() == screen && screen->isVisible(); },
                                         30000);
        };
        const QString folder = QStringLiteral("catalogue/") + language + QLatin1Char('/');
        QVERIFY(checkWindow(f->wgtSelect, folder + QStringLiteral("select"), m_cut));
        QVERIFY(!core->providerGroups.isEmpty());
        for (const Group& g : qAsConst(core->providerGroups)) {
            core->onGroupSelected(qint32(g.id));
            QVERIFY(current(f->wgtProviderGroup));
            QVERIFY(checkWindow(f->wgtProviderGroup, folder + QStringLiteral("group_%1").arg(g.id), m_cut));
        }
        // Names with descenders in the result strip.
        core->onSearchProviderClicked();
        QWidget* search = f->providerSearchForm;
        QVERIFY(SignalWaiter::waitFor([search] { return search->isVisible(); }, 30000));
        auto* line = search->findChild<QLineEdit*>(QStringLiteral("leField"));
        QVERIFY(line);
        line->setText(QStringLiteral("p"));
        QVERIFY(checkWindow(search, folder + QStringLiteral("search"), m_cut));
        // The payment lookup's steps, typed on their keys, and its answer.
        core->onPaymentInfoClicked();
        QWidget* lookup = core->paymentInfo->numberWidget();
        QVERIFY(current(lookup));
        m_entries = QStringList{QStringLiteral("1234"), QStringLiteral("56789"), QStringLiteral("1")};
        for (const char* step : {"info_point", "info_user", "info_transaction"}) {
            QVERIFY(current(lookup));
            QVERIFY(checkWindow(lookup, folder + QLatin1String(step), m_cut));
            QVERIFY(forward(lookup->window()));
        }
        QWidget* answer = core->paymentInfo->resultWidget();
        QVERIFY(current(answer));
        QVERIFY(checkWindow(answer, folder + QStringLiteral("info_answer"), m_cut));
        // The state by its name and description in the kiosk's language, never its identifier.
        QString page;
        for (const QLabel* l : answer->findChildren<QLabel*>())
            page += l->text();
        for (const QTextEdit* t : answer->findChildren<QTextEdit*>())
            page += t->toHtml();
        bool named = false;
        for (int state : PaymentState::stateIds()) {
            const QString id = PaymentState::getStateName(state);
            if (id != PaymentState::getStateTitle(state))
                QVERIFY2(!page.contains(QLatin1Char('>') + id + QLatin1Char('<')), qPrintable(page));
            named = named || (page.contains(PaymentState::getStateTitle(state))
                              && page.contains(PaymentState::getStateDescription(state)));
        }
        QVERIFY2(named, qPrintable(page));
        // The thank-you screen names the pay system.
        core->onPaymentComplete();
        QVERIFY(current(f->wgtComplete));
        QVERIFY(checkWindow(f->wgtComplete, folder + QStringLiteral("complete"), m_cut));
        for (const QString& c : qAsConst(m_cut))
            qWarning("cut: %s", qPrintable(c));
        QVERIFY2(m_cut.isEmpty(), "texts cut (above)");
    }

    void pluginScreensCoverTheScreen_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<bool>("page");
        QTest::addColumn<QString>("language");
        // In each of the kiosk's languages: a plug-in's texts that fit in
        // English may not in Russian or Portuguese.
        for (const char* language : {"en", "ru", "pt"}) {
            for (const char* plugin : {"accountpay", "cardoffer", "cashout", "contractpay", "energypay", "html",
                                       "meterpay", "pin", "powerbills", "quendal_cashout", "quendal_purchase",
                                       "statefines", "tokenvend"})
                QTest::addRow("%s %s", language, plugin) << QString::fromLatin1(plugin) << true
                                                         << QString::fromLatin1(language);
            // Its wait screen stays, with the error.
            QTest::addRow("%s html without its page", language) << QStringLiteral("html") << false
                                                                 << QString::fromLatin1(language);
        }
    }
    void pluginScreensCoverTheScreen()
    {
        QFETCH(QString, plugin);
        QFETCH(bool, page);
        QFETCH(QString, language);
        m_cut.clear();
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        m_typed.clear();
        const QString id = sampleProvider(plugin, &m_entries, &m_pays);
        QVERIFY(!id.isEmpty());
        if (!page)
            QVERIFY(QFile::remove(ApplicationPaths::getInstance()->payHelpPath() + id + QStringLiteral(".html")));
        QVERIFY(startOnTheMainMenu(language));
        if (m_pays) {
            core->demo = true;
            core->dbPay->setDemoMode(true);
        }

        const QString folder = language + QLatin1Char('/') + (page ? plugin : plugin + QStringLiteral("_no_page"));
        QStringList seen{shownScreens()};
        QStringList onTop;
        bool paid = false;
        core->onProviderSelected(id, false, false);
        for (int screen = 1; screen <= 20; ++screen) {
            QString now;
            // A screen that leads on by itself (a progress) is given time to.
            if (!SignalWaiter::waitFor([&] { return !seen.contains(now = shownScreens()); }, screen == 1 ? 30000 : 10000))
                break;
            if (f->getCurrentWidget() == static_cast<QWidget*>(f->wgtSelect) && f->wgtSelect->isVisible())
                break;
            const QList<QWidget*> windows = shownWindows();
            for (QWidget* w : windows) {
                QString shot = QStringLiteral("plugins/%1/%2").arg(folder).arg(screen);
                if (windows.size() > 1)
                    shot += QLatin1Char('_') + QString::fromLatin1(w->metaObject()->className());
                // A window that went meanwhile (a wait screen whose page came) was not left on the screen.
                QPointer<QWidget> window(w);
                const bool covers = window->isVisible() && checkWindow(window, shot, m_cut);
                QVERIFY2(covers || !window || !window->isVisible(), qPrintable(shot));
            }
            seen << shownScreens();
            // A window of the plug-in's over the kiosk's is the one the customer sees.
            int shownThen = 0;
            QWidget* top = windowOnTop(&shownThen);
            QVERIFY2(top, qPrintable(QStringLiteral("%1: no shown window is on the screen").arg(screen)));
            QVERIFY2(shownThen == 1 || top != static_cast<QWidget*>(f->mainForm),
                     qPrintable(QStringLiteral("%1: the kiosk's main window lies over %2").arg(screen).arg(shownScreens())));
            onTop << screenOf(top);
            // What the customer sees there, once the server shows it.
            keepScreenshot(top->screen()->grabWindow(0).toImage(),
                           QStringLiteral("plugins/%1/%2_on_top").arg(folder).arg(screen));
            // The kiosk's cash-in tells the first value typed under its caption.
            auto* cashIn = qobject_cast<AbstractWgtTarvik*>(f->getCurrentWidget());
            if (cashIn && cashIn->isVisible() && !m_typed.isEmpty()) {
                QTextDocument table;
                table.setHtml(cashIn->findChild<QLabel*>(QStringLiteral("lPayFields"))->text());
                const QRegularExpression row(QStringLiteral("\\S:\\s*%1$").arg(QRegularExpression::escape(m_typed.first())),
                                             QRegularExpression::MultilineOption);
                if (!table.toPlainText().contains(row))
                    m_cut << QStringLiteral("%1: the cash-in shows \"%2\"").arg(screen).arg(table.toPlainText());
            }
            // The customer acts on the window on top.
            QWidget* front = top;
            if (m_pays && !paid && f->getCurrentWidget() == static_cast<QWidget*>(f->wgtTarvik) && f->wgtTarvik->isVisible()) {
                QVERIFY(insertTen());
                paid = true;
            }
            if (!front || !forward(front)) {
                // A paid sale's wait leads on by itself, up to the plug-in's last screen.
                if (!m_pays || !paid || onTop.last() == QLatin1String("WgtComplete"))
                    break;
            }
        }
        if (m_pays)
            QVERIFY2(paid && onTop.last() == QLatin1String("WgtComplete"), qPrintable(onTop.join(QStringLiteral(", "))));
        for (const QString& c : qAsConst(m_cut))
            qWarning("cut: %s", qPrintable(c));
        QVERIFY2(m_cut.isEmpty(), "texts cut (above)");
    }
};

// Starts the X server and runs the tests above on it, each run on a server of its own.
class BareDisplay : public QObject
{
    Q_OBJECT

    void runOnBareDisplay(const QString& which)
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("hsetroot").isEmpty())
            QSKIP("Xvfb or hsetroot missing");
        QProcess xvfb;
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", screenSize + QStringLiteral("x24"), "-nolisten", "tcp"});
        QVERIFY(xvfb.waitForReadyRead(20000));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(onDisplayVariable, which);

        QProcess paint;
        paint.setProcessEnvironment(env);
        paint.start("hsetroot", {"-solid", QColor(rootColour).name()});
        QVERIFY(paint.waitForFinished(20000));
        QCOMPARE(paint.exitCode(), 0);

        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(run.waitForFinished(580000));
        xvfb.kill();
        xvfb.waitForFinished(5000);
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }

private slots:
    void skinWindowsCoverTheScreen() { runOnBareDisplay(skinRun); }
    void serviceZoneWindowsCoverTheScreen() { runOnBareDisplay(zoneRun); }
    void pluginWindowsCoverTheScreen() { runOnBareDisplay(pluginsRun); }
};

int main(int argc, char** argv)
{
    const QString run = qEnvironmentVariable(onDisplayVariable);
    if (run == skinRun) {
        QApplication app(argc, argv);
        SkinWindows test;
        return QTest::qExec(&test, argc, argv);
    }
    if (run == zoneRun) {
        QApplication app(argc, argv);
        ZoneWindows test;
        return QTest::qExec(&test, argc, argv);
    }
    if (run == pluginsRun) {
        QApplication app(argc, argv);
        PluginWindows test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    BareDisplay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fullscreen.moc"
