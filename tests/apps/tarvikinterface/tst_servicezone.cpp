// The way into the service zone, in process: the kiosk core offscreen on the
// skin SERVICEZONE_SKIN (one process per skin: their plug-ins own the same
// class names), suspended by a command, shows the out-of-service screen; the
// corner combination of the settings opens the password screen, on which the
// typed password shows masked; the administrator's password opens the menu
// (event 3105), whose information, search and logs screens lead back to it;
// a collector's password opens the encashment screen (event 3106). The
// printer and paper rows of the out-of-service and information screens for a
// printer missing, not answering, out of paper, not ready and ready; the
// demo's way in (its phone on Telra Mobile's number screen, the service key,
// its passwords), and an installation's with the phone and passwords of the
// README's set-up; the lock-out after five wrong passwords as the password
// screen tells it, in each language; from the demo's way in one setting
// changed in the settings editor on the way out; no receipt without a printer.
// A screenshot is kept at each step (SERVICEZONE_SCREENSHOTS/<skin>).
#include "corefixture.h"

#include "adminka.h"

#include <support/onscreenkeys.h>

#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDateEdit>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>

class ServiceZoneTest : public CoreFixture
{
    Q_OBJECT

    bool save(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("SERVICEZONE_SCREENSHOTS", QDir::tempPath() + "/servicezone")
            + QStringLiteral("/" SERVICEZONE_SKIN);
        QDir().mkpath(folder);
        // The offscreen screen is smaller than the skin: keep the fixed size a kiosk screen has.
        // The platform's full-screen geometry comes later than the show: let it come, then undo it.
        QTest::qWait(50);
        if (w->minimumSize() == w->maximumSize()) {
            SignalWaiter::waitFor([w] {
                if (w->size() == w->minimumSize())
                    return true;
                w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
                w->resize(w->minimumSize());
                return false;
            }, 2000);
        } else if (w->isWindow() && w->size() != QSize(1280, 1024)) {
            w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
            w->resize(1280, 1024);
        }
        QCoreApplication::processEvents();
        return w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The skin under test on the kiosk's screen, without a splash screen.
    static void useSkin()
    {
        using namespace Setting;
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral(SERVICEZONE_SKIN));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
    }

    // A tap on whatever lies under a point of the screen.
    static QWidget* tap(QWidget* screen, QPoint at)
    {
        QWidget* target = screen->childAt(at);
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(screen, at));
        return target;
    }
    // The corner combination 1-3-2-4 on the out-of-service screen.
    static void tapCombination(QWidget* nowork)
    {
        for (int c : {1, 3, 2, 4})
            tap(nowork, corner(c));
    }
    static QPoint corner(int c)
    {
        const QPoint corners[] = {QPoint(10, 10), QPoint(1270, 10), QPoint(1270, 1014), QPoint(10, 1014)};
        return corners[c - 1];
    }
    static void typeDigits(QWidget* pass, const QString& digits)
    {
        QVERIFY(OnScreenKeys::typeDigits(pass, digits));
    }
    // The kiosk on the skin with the administrator's password set and the
    // fake printer in the mode named.
    bool startOnFakePrinter(const QString& mode)
    {
        using namespace Setting;
        fx->addProvider();
        useSkin();
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::printer),
                                 KioskFixture::testPlugin(QStringLiteral("fakeprinter")));
        KioskFixture::setSetting(Settings::keyPath<devices>(devices::printerPort), QStringLiteral("fake:") + mode);
        return startCore(true);
    }
    // The service key's password screen, the administrator's password, the menu.
    void enterAsAdministrator()
    {
        AbstractForms* f = core->forms;
        core->onNeedGoToAdminPass(QString());
        QWidget* pass = f->adminPassForm;
        QCOMPARE(f->getCurrentWidget(), pass);
        typeDigits(pass, QStringLiteral("60517"));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 30000));
    }
    QString eventData(int code)
    {
        return fx->scalar(QStringLiteral("info.dat"), QStringLiteral("SELECT data FROM events WHERE eventCode = ?"),
                          {code}).toString();
    }
    template <typename T = QAbstractButton>
    static T* button(QWidget* screen, const char* name)
    {
        T* b = screen->findChild<T*>(QLatin1String(name));
        if (!b)
            qWarning("no %s on %s", name, screen->metaObject()->className());
        return b;
    }

    // The demo's root as its set-up prepares it (the sample catalogue, the
    // service zone's phone and passwords), the kiosk started on the skin.
    void startDemoKiosk(const QStringList& settings = {QStringLiteral("--demo")})
    {
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput, settings), setupOutput.constData());
        useSkin();
        QVERIFY(startCore(true));
    }
    // From the main menu to the password screen as the README tells it:
    // Telra Mobile, the demo's phone on its masked number field, the service
    // key the number brings.
    void demoKioskToPassword(const QString& phone = QStringLiteral("7000000000"),
                             const QString& shown = QStringLiteral("700 000-00-00"))
    {
        AbstractForms* f = core->forms;
        core->goToMainForm();
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect));
        QVERIFY(OnScreenKeys::press(f->wgtSelect, "pbFavorite1"));   // Telra Mobile
        // The receipt question (when the kiosk cannot print) and the offer.
        QWidget* number = f->wgtPaymentNumber;
        for (int step = 0; step < 2 && f->getCurrentWidget() != number; ++step)
            QVERIFY(OnScreenKeys::press(f->getCurrentWidget(), "pbNext"));
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), number, 30000);
        QVERIFY(OnScreenKeys::type(number, phone));
        QCOMPARE(number->findChild<QLineEdit*>(QStringLiteral("leField"))->displayText(), shown);
        QVERIFY(OnScreenKeys::button(number, "pbNext")->isEnabled());
        QPushButton* service = number->findChild<QPushButton*>(QStringLiteral("pbAdmin"));
        if (!service || !service->isVisibleTo(number))
            service = OnScreenKeys::keyShowing(number, QCoreApplication::translate("WgtPaymentNumber", "Admin zone"));
        QVERIFY(service && service->isVisibleTo(number));
        QVERIFY(save(number, QStringLiteral("demo_1_phone")));
        QTest::mouseClick(service, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), static_cast<QWidget*>(f->adminPassForm), 30000);
    }
    // The demo kiosk started, then on to the administrator's menu by the way in.
    void demoKioskToMenu()
    {
        startDemoKiosk();
        if (QTest::currentTestFailed())
            return;
        demoKioskToPassword();
        if (QTest::currentTestFailed())
            return;
        AbstractForms* f = core->forms;
        QWidget* pass = f->adminPassForm;
        typeDigits(pass, QStringLiteral("7001"));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 30000));
    }
    // A click inside a check box's indicator, as a finger toggles it.
    static void toggle(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
    }
    // The settings file's lines as "group/key=value".
    static QSet<QString> settingsFileLines()
    {
        QFile file(ApplicationPaths::getInstance()->settingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QSet<QString> lines;
        QString group;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1Char('[')))
                group = line.mid(1, line.size() - 2) + QLatin1Char('/');
            else
                lines.insert(group + line);
        }
        return lines;
    }

    // The tab that holds a widget, made current by a touch on its tab.
    static void showTabOf(QWidget* screen, QWidget* w)
    {
        for (QWidget* up = w; up && up != screen; up = up->parentWidget()) {
            auto* tabs = qobject_cast<QTabWidget*>(up->parentWidget() ? up->parentWidget()->parentWidget() : nullptr);
            const int index = tabs ? tabs->indexOf(up) : -1;
            if (index < 0 || tabs->currentIndex() == index)
                continue;
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        }
    }
    // A drop-down list's entry chosen as a finger does: the list opened, the entry touched.
    static void choose(QComboBox* box, int index)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 10000);
        // The open list takes no touch for a moment, so that the finger that
        // opened it chooses nothing: touch until it closes.
        QVERIFY(SignalWaiter::waitFor([&] {
            if (!list->isVisible())
                return true;
            const QRect entry = list->visualRect(list->model()->index(index, box->modelColumn()));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
            return !list->isVisible();
        }, 10000));
    }
    // Russian on every screen that the screen under test leads to: from the
    // main menu a group, the search and the number screen, the password
    // screen, the administrator's menu and its screens, the collector's
    // encashment screen; each kept as a picture. From the menu when inMenu.
    void walkInRussian(const QString& shot, bool inMenu = false)
    {
        AbstractForms* f = core->forms;
        const auto russian = [&](QWidget* screen, const QString& name) {
            // The menu's clock shows its placeholder until its first tick.
            QStringList english;
            QTRY_VERIFY2_WITH_TIMEOUT((english = englishCaptions(screen)).isEmpty(),
                                      qPrintable(name + QStringLiteral(": ") + english.join(QStringLiteral(" | "))),
                                      10000);
            QVERIFY(save(screen, shot + name));
        };
        QWidget* menu = f->adminForm;
        if (!inMenu) {
            // The first picture: the out-of-service screen the start shows.
            russian(f->noWorkForm, QStringLiteral("0_start"));
            core->goToMainForm();
            QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect));
        } else {
            // The collector's name and the clock come back as the menu is shown again.
            QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect), 30000);
        }
        russian(f->wgtSelect, QStringLiteral("1_mainmenu"));
        QVERIFY(OnScreenKeys::press(f->wgtSelect, "pb1"));
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtProviderGroup), 30000);
        russian(f->wgtProviderGroup, QStringLiteral("2_group"));
        QVERIFY(OnScreenKeys::press(f->wgtProviderGroup, "pbBackToMain"));
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect), 30000);
        QVERIFY(OnScreenKeys::press(f->wgtSelect, "pbProviderSearch"));
        QWidget* search = f->providerSearchForm;
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), search, 30000);
        russian(search, QStringLiteral("3_search"));
        QVERIFY(OnScreenKeys::press(search, "pbBack"));
        QTRY_VERIFY_WITH_TIMEOUT(f->getCurrentWidget() != search, 30000);

        demoKioskToPassword();
        if (QTest::currentTestFailed())
            return;
        russian(f->wgtPaymentNumber, QStringLiteral("4_number"));
        QWidget* pass = f->adminPassForm;
        russian(pass, QStringLiteral("5_password"));
        typeDigits(pass, QStringLiteral("7001"));
        QTest::mouseClick(button(pass, "pbNext"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), menu, 30000);
        russian(menu, QStringLiteral("6_menu"));
        const struct { const char* button; QWidget* screen; const char* shot; } visits[] = {
            {"pbInformation", f->adminInfoForm, "7_information"},
            {"pbSearchPayment", f->paySearchForm, "8_search"},
            {"pbSendLogs", f->logsForm, "9_logs"},
            {"pbSettings", f->settingsForm, "10_settings"}};
        for (const auto& v : visits) {
            QTest::mouseClick(button(menu, v.button), Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), v.screen);
            russian(v.screen, QLatin1String(v.shot));
            QTest::mouseClick(button(v.screen, "pbBack"), Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), menu);
        }
        QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f->getCurrentWidget() != menu, 30000);

        demoKioskToPassword();
        if (QTest::currentTestFailed())
            return;
        typeDigits(pass, QStringLiteral("7002"));
        QTest::mouseClick(button(pass, "pbNext"), Qt::LeftButton);
        QWidget* encashment = f->newEncashmentForm;
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), encashment, 30000);
        // With a bill validator: its stacker with its actions and movements.
        if (core->devices->billValidator)
            QTRY_VERIFY_WITH_TIMEOUT(encashment->findChild<QWidget*>(QStringLiteral("pushButtonUnload"))->isVisible(),
                                     30000);
        russian(encashment, QStringLiteral("11_encashment"));
    }

    // What the kiosk shows as it was stored: the catalogue's names and field
    // captions, the collectors' names, the devices' state rows.
    QSet<QString> storedTexts()
    {
        const QString db = fx->dbPath();
        const struct { const char* file; const char* sql; } sources[] = {
            {"static.dat", "SELECT name FROM provider UNION SELECT name FROM providerGroup UNION "
                           "SELECT caption FROM payField"},
            {"base.dat", "SELECT name FROM collectors"},
            {"info.dat", "SELECT error FROM hwstatus UNION SELECT description FROM hwstatus"}};
        QSet<QString> texts;
        for (const auto& source : sources) {
            for (const QString& line : sqliteCli(db + QLatin1String(source.file), QLatin1String(source.sql))
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                texts.insert(line.simplified());
        }
        return texts;
    }
    // The captions a screen shows that hold Latin letters and no Cyrillic
    // one: English left on a Russian screen. Not captions: the keys of its
    // keyboards, stored texts, names of plug-ins, and the default skin's day
    // key "All", which its design leaves untranslated as the day numbers.
    QStringList englishCaptions(QWidget* screen)
    {
        const QSet<QString> stored = storedTexts();
        static const QRegularExpression pluginName(QStringLiteral("^[a-z0-9_]+$"));
        QStringList texts;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(screen) || w->objectName() == QLatin1String("pb_days_all"))
                continue;
            bool onKeyboard = false;
            for (QWidget* up = w; up && up != screen && !onKeyboard; up = up->parentWidget())
                onKeyboard = up->inherits("AbstractKeyboard");
            if (onKeyboard)
                continue;
            if (w->inherits("QwwRichTextButton"))
                texts << QTextDocumentFragment::fromHtml(w->property("html").toString()).toPlainText();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts << b->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                texts << (Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                                                         : l->text());
            else if (auto* bar = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < bar->count(); ++i)
                    texts << bar->tabText(i);
            else if (auto* table = qobject_cast<QTableView*>(w))
                for (int c = 0; c < table->model()->columnCount(); ++c)
                    texts << table->model()->headerData(c, Qt::Horizontal).toString();
            else if (auto* box = qobject_cast<QComboBox*>(w))
                texts << box->currentText();
        }
        QStringList english;
        for (const QString& shown : qAsConst(texts)) {
            // Pictures inside a rich text stand as object marks.
            const QString t = QString(shown).remove(QChar::ObjectReplacementCharacter).simplified();
            bool latin = false;
            bool cyrillic = false;
            for (const QChar c : t) {
                latin = latin || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('z'));
                cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
            }
            // A catalogue name cut to fit ends with an ellipsis.
            const auto isStored = [&stored](const QString& text) {
                if (stored.contains(text))
                    return true;
                if (!text.endsWith(QChar(0x2026)))
                    return false;
                const QString start = text.left(text.size() - 1).trimmed();
                for (const QString& s : stored) {
                    if (s.startsWith(start))
                        return true;
                }
                return false;
            };
            if (latin && !cyrillic && !isStored(t) && !pluginName.match(t).hasMatch())
                english << t;
        }
        return english;
    }

private slots:
    void outOfServiceToPassword()
    {
        using namespace Setting;
        fx->addProvider();
        useSkin();
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminCombination), QStringLiteral("1324"));
        // The shipped passwords never open the zone: the collectors' own come first.
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::collectorPassword), QStringLiteral("60518"));
        QVERIFY(startCore(true));
        AbstractForms* f = core->forms;
        QVERIFY(f);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral(SERVICEZONE_PLUGIN)));

        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        core->onSuspendToNoWorkTimeout();
        QWidget* nowork = f->noWorkForm;
        QCOMPARE(f->getCurrentWidget(), nowork);
        QCOMPARE(nowork->metaObject()->className(), "NoWorkForm");
        QCOMPARE(nowork->findChild<QLabel*>(QStringLiteral("lText"))->text(), QStringLiteral("Service temporarily unavailable"));
        QVERIFY(save(nowork, QStringLiteral("1_outofservice")));

        // A wrong order opens nothing; the configured one opens the password screen.
        for (int c : {1, 2, 3, 4}) {
            QWidget* hit = tap(nowork, corner(c));
            QVERIFY2(hit, qPrintable(QString::number(c)));
            QCOMPARE(hit->objectName(), QStringLiteral("pbService%1").arg(c));
        }
        QCOMPARE(f->getCurrentWidget(), nowork);
        tapCombination(nowork);
        QWidget* pass = f->adminPassForm;
        QCOMPARE(f->getCurrentWidget(), pass);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Go to admin pass form...")));
        QVERIFY(!pass->findChild<QPushButton*>(QStringLiteral("pbBack"))->isHidden());
        QVERIFY(save(pass, QStringLiteral("2_password")));

        QSignalSpy entered(f->adminPassForm, &AbstractAdminPassForm::passwordEntered);
        typeDigits(pass, QStringLiteral("60517"));
        auto* field = pass->findChild<QLineEdit*>(QStringLiteral("leField"));
        QCOMPARE(field->text(), QStringLiteral("60517"));
        QVERIFY(!field->displayText().contains(QLatin1Char('6')));
        QVERIFY(save(pass, QStringLiteral("3_password_typed")));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QCOMPARE(entered.count(), 1);
        const QString admin = sqliteCli(fx->dbPath() + QStringLiteral("base.dat"),
                                        QStringLiteral("SELECT name FROM collectors WHERE collectorId = 0"));
        QCOMPARE(fx->eventCount(3105), 1);
        QCOMPARE(eventData(3105), QStringLiteral("Interface go to admin mode (%1)").arg(admin));

        // The administrator's menu with the collector's name and the clock.
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 5000));
        auto* clock = menu->findChild<QLabel*>(QStringLiteral("lCurrentTime"));
        QVERIFY(SignalWaiter::waitFor([clock] { return clock->text().startsWith(QStringLiteral("Current date:")); },
                                      3000));
        QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("leAdminName"))->text(), admin);
        QVERIFY(save(menu, QStringLiteral("4_menu")));

        const struct { const char* button; QWidget* screen; const char* shot; } visits[] = {
            {"pbInformation", f->adminInfoForm, "5_information"},
            {"pbSearchPayment", f->paySearchForm, "6_search"},
            {"pbSendLogs", f->logsForm, "7_logs"}};
        for (const auto& v : visits) {
            QAbstractButton* open = button(menu, v.button);
            QVERIFY(open);
            QTest::mouseClick(open, Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), v.screen);
            if (v.screen == static_cast<QWidget*>(f->paySearchForm)) {
                // The keyboard for the search line shows first; the table fills its width.
                auto* tools = v.screen->findChild<QStackedWidget*>(QStringLiteral("swTools"));
                QVERIFY(tools);
                QCOMPARE(tools->currentWidget()->objectName(), QStringLiteral("pageKeyboard"));
                QTest::mouseClick(button(v.screen, "pbSearch"), Qt::LeftButton);
                QHeaderView* header = v.screen->findChild<QTableView*>(QStringLiteral("twSearched"))->horizontalHeader();
                const int last = header->logicalIndex(header->count() - 1);
                QCOMPARE(header->sectionViewportPosition(last) + header->sectionSize(last), header->viewport()->width());
            }
            QVERIFY(save(v.screen, QLatin1String(v.shot)));
            QTest::mouseClick(button(v.screen, "pbBack"), Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), menu);
        }
        QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
        QVERIFY(f->getCurrentWidget() != menu);
        QVERIFY(save(f->getCurrentWidget(), QStringLiteral("8_after_back")));

        // Still suspended: the corners again, and a collector's password opens the encashment screen.
        QCOMPARE(f->getCurrentWidget(), nowork);
        tapCombination(nowork);
        QCOMPARE(f->getCurrentWidget(), pass);
        QCOMPARE(field->text(), QString());
        typeDigits(pass, QStringLiteral("60518"));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* encashment = f->newEncashmentForm;
        QVERIFY(SignalWaiter::waitFor([f, encashment] { return f->getCurrentWidget() == encashment; }, 5000));
        QCOMPARE(fx->eventCount(3105), 1);
        QCOMPARE(fx->eventCount(3106), 1);
        QVERIFY2(eventData(3106).startsWith(QStringLiteral("Interface go to encashment mode (")),
                 qPrintable(eventData(3106)));
        QVERIFY(save(encashment, QStringLiteral("9_encashment")));
        // The passwords reach the zone only through the signal: never the log.
        const QString log = readLog(fx->root());
        QVERIFY(!log.contains(QStringLiteral("60517")));
        QVERIFY(!log.contains(QStringLiteral("60518")));
    }

    // The printer row of the information screen: its texts and its mark
    // from the one row the kiosk writes of the printer's state.
    // The paper row says what the printer's says when there is no printer to
    // read the paper from.
    void informationScreenPrinter_data()
    {
        QTest::addColumn<QString>("mode");          // of the fake printer; "gone": ready, then missing
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QStringList>("paper");     // error, ready, description
        const QStringList notAvailable = {"NOT_AVAILABLE", "0", "Printer does not answer"};
        QTest::newRow("missing") << "gone" << "NOT_AVAILABLE" << "Printer does not answer" << false << notAvailable;
        QTest::newRow("not answering") << "broken" << "NOT_AVAILABLE" << "Printer does not answer" << false
                                       << notAvailable;
        QTest::newRow("out of paper") << "nopaper" << "PAPER_OUT" << "Paper is out" << false
                                      << QStringList({"PAPER_OUT", "0", "No paper"});
        QTest::newRow("not ready, no error named") << "offline" << "NOT_AVAILABLE" << "Printer does not answer"
                                                   << false << notAvailable;
        QTest::newRow("ready") << "ready" << "OK" << "No error" << true
                               << QStringList({"OK", "1", "Paper present"});
    }
    void informationScreenPrinter()
    {
        QFETCH(QString, mode);
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(bool, ready);
        QFETCH(QStringList, paper);
        const bool gone = mode == QLatin1String("gone");
        QVERIFY(startOnFakePrinter(gone ? QStringLiteral("ready") : mode));
        AbstractForms* f = core->forms;
        if (gone) {
            // The row written while the printer was there must not outlive it.
            QCOMPARE(fx->hws(QStringLiteral("printer")).value(1), QStringLiteral("1"));
            QCOMPARE(fx->hws(QStringLiteral("paper")).value(1), QStringLiteral("1"));
            core->devices->printer = nullptr;
            core->updatePrinterState(false);
        }
        QCOMPARE(fx->hws(QStringLiteral("paper")), paper);

        // The out-of-service screen lists both rows as they stand.
        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        core->onSuspendToNoWorkTimeout();
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->noWorkForm));
        const QStringList lines =
            f->noWorkForm->findChild<QLabel*>(QStringLiteral("lTextState"))->text().split(QLatin1Char('\n'));
        const auto shown = [](const QString& error, bool isReady) { return isReady ? QStringLiteral("Ready") : error; };
        QVERIFY2(lines.contains(QStringLiteral("printer:\t") + shown(state, ready)), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains(QStringLiteral("paper:\t") + shown(paper.value(0), paper.value(1) == "1")),
                 qPrintable(lines.join('|')));
        QVERIFY(save(f->noWorkForm, QStringLiteral("printer_%1_outofservice").arg(mode)));

        enterAsAdministrator();
        QVERIFY(!QTest::currentTestFailed());
        QWidget* menu = f->adminForm;
        QTest::mouseClick(button(menu, "pbInformation"), Qt::LeftButton);
        QWidget* info = f->adminInfoForm;
        QCOMPARE(f->getCurrentWidget(), info);

        QCOMPARE(fx->hws(QStringLiteral("printer")), QStringList({state, ready ? "1" : "0", description}));
        QCOMPARE(info->findChild<QLabel*>(QStringLiteral("lPrinter"))->text(), state);
        QCOMPARE(info->findChild<QLabel*>(QStringLiteral("lPrinterDescription"))->text(), description);
        const QLabel* icon = info->findChild<QLabel*>(QStringLiteral("lPrinterIcon"));
        QVERIFY(icon->pixmap() && !icon->pixmap()->isNull());
        const bool showcase = QLatin1String(SERVICEZONE_SKIN) == QLatin1String("showcase");
        const QString mark = showcase ? QStringLiteral(":/icons/admin-info_%1.png")
                                      : QStringLiteral(":/icons/big/icon_%1.png");
        const QImage expected = QPixmap(mark.arg(ready ? QStringLiteral("ok") : QStringLiteral("error")))
                                    .scaled(icon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }

    // The demo's way in as the README tells it, on the root the demo's set-up
    // prepares: its phone typed on Telra Mobile's masked number field brings
    // the service key; it leads to the password screen, where the
    // administrator's password opens the menu and the collector's the
    // encashment screen. The same with the phone and passwords of the
    // README's set-up of an installation.
    void demoWayIn_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("event");
        const QStringList demo{"--demo"};
        QTest::newRow("administrator") << demo << "7000000000" << "700 000-00-00" << "7001" << 3105;
        QTest::newRow("collector") << demo << "7000000000" << "700 000-00-00" << "7002" << 3106;
        const QStringList installed{"general/collectorPhone=9161234567", "general/adminPassword=5813",
                                    "general/collectorPassword=2134"};
        QTest::newRow("installation administrator") << installed << "9161234567" << "916 123-45-67" << "5813" << 3105;
        QTest::newRow("installation collector") << installed << "9161234567" << "916 123-45-67" << "2134" << 3106;
    }
    void demoWayIn()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        QFETCH(QString, password);
        QFETCH(int, event);
        startDemoKiosk(settings);
        core->demo = true;
        core->dbPay->setDemoMode(true);
        demoKioskToPassword(phone, shown);
        if (QTest::currentTestFailed())
            return;
        AbstractForms* f = core->forms;
        QWidget* pass = f->adminPassForm;
        typeDigits(pass, password);
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* opened = event == 3105 ? static_cast<QWidget*>(f->adminForm) : f->newEncashmentForm;
        QVERIFY(SignalWaiter::waitFor([f, opened] { return f->getCurrentWidget() == opened; }, 30000));
        QCOMPARE(fx->eventCount(event), 1);
        QCOMPARE(core->adminka->currentCollector().phone, phone);
        QVERIFY(save(opened, QStringLiteral("demo_2_") + QTest::currentDataTag()));
    }

    // Five wrong passwords lock the logins: until then a wrong one leaves the
    // screen as it was; from then on the screen says until when, in its
    // language, and refuses the right one too. A lock that ended is not shown.
    void lockOutSaysSo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en" << "Wrong passwords: logins locked until %1";
        QTest::newRow("ru") << "ru" << QStringLiteral("Неверные пароли: вход закрыт до %1");
        QTest::newRow("pt") << "pt" << QStringLiteral("Senhas erradas: acesso bloqueado até %1");
    }
    void lockOutSaysSo()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        using namespace Setting;
        fx->addProvider();
        useSkin();
        KioskFixture::setSetting(Settings::keyPath<general>(general::language), language);
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        QVERIFY(startCore(true));
        QDateTime clock(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        core->adminka->setClock([&clock] { return clock; });
        AbstractForms* f = core->forms;
        QWidget* pass = f->adminPassForm;
        core->onNeedGoToAdminPass(QString());
        QCOMPARE(f->getCurrentWidget(), pass);
        QLabel* caption = nullptr;
        for (QLabel* l : pass->findChildren<QLabel*>(QStringLiteral("lFieldCaption"))) {
            if (l->isVisibleTo(pass))
                caption = l;
        }
        QVERIFY(caption);
        const QString asking = caption->text();
        QVERIFY(!asking.isEmpty());
        QPushButton* next = pass->findChild<QPushButton*>(QStringLiteral("pbNext"));
        const auto shownTexts = [pass] {
            QStringList texts;
            for (QLabel* l : pass->findChildren<QLabel*>()) {
                if (l->isVisibleTo(pass))
                    texts << l->text();
            }
            return texts;
        };

        for (int wrong = 1; wrong <= 4; ++wrong) {
            typeDigits(pass, QStringLiteral("1111"));
            const QStringList before = shownTexts();
            const QImage captionBefore = caption->grab().toImage();
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), pass);
            QCOMPARE(shownTexts(), before);
            QCOMPARE(caption->grab().toImage(), captionBefore);
            for (int i = 0; i < 4; ++i)
                QVERIFY(OnScreenKeys::press(pass, "pbDelete"));
        }
        typeDigits(pass, QStringLiteral("1111"));
        QTest::mouseClick(next, Qt::LeftButton);
        const QDateTime until = core->adminka->lockedUntil();
        QCOMPARE(until, clock.toUTC().addSecs(60));
        const QString locked = text.arg(QStringLiteral("12:01:00"));
        QCOMPARE(caption->text(), locked);
        // Whole on the kiosk's screen (the picture has its size): a layout
        // gives the label its width once it runs.
        QVERIFY(save(pass, QStringLiteral("lockout_") + language));
        QTRY_VERIFY2_WITH_TIMEOUT(caption->width() >= caption->fontMetrics().horizontalAdvance(locked),
                                  qPrintable(locked), 30000);

        // The right password is refused while locked, and the screen keeps saying so.
        for (int i = 0; i < 4; ++i)
            QVERIFY(OnScreenKeys::press(pass, "pbDelete"));
        typeDigits(pass, QStringLiteral("60517"));
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(f->getCurrentWidget(), pass);
        QCOMPARE(fx->eventCount(3105), 0);
        QCOMPARE(caption->text(), locked);

        // Past its end the lock is gone from the screen and the password opens the zone.
        clock = clock.addSecs(61);
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbBack")), Qt::LeftButton);
        QVERIFY(f->getCurrentWidget() != pass);
        core->onNeedGoToAdminPass(QString());
        QCOMPARE(f->getCurrentWidget(), pass);
        QCOMPARE(caption->text(), asking);
        typeDigits(pass, QStringLiteral("60517"));
        QTest::mouseClick(next, Qt::LeftButton);
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 30000));
        QCOMPARE(fx->eventCount(3105), 1);
    }

    // The administrator changes one setting in the editor and leaves, all by
    // clicks. The file gains that key alone: the folders and the gateway
    // list the editor showed for unset keys stay unset. Only a change that
    // needs it brings the reboot question, whose Back returns to the menu.
    void settingsSaveWritesWhatChanged_data()
    {
        QTest::addColumn<QString>("box");   // the check box un-ticked
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("reboot");
        QTest::newRow("sounds") << "cbEnableSounds" << "general/soundEnabled=0" << false;
        QTest::newRow("automatic updates") << "cbAutoUpdate" << "updater/timedUpdates=0" << true;
    }
    void settingsSaveWritesWhatChanged()
    {
        QFETCH(QString, box);
        QFETCH(QString, written);
        QFETCH(bool, reboot);
        demoKioskToMenu();
        if (QTest::currentTestFailed())
            return;
        AbstractForms* f = core->forms;
        QWidget* menu = f->adminForm;
        QAbstractButton* settings = button(menu, "pbSettings");
        QVERIFY(settings && settings->isVisibleTo(menu));
        QTest::mouseClick(settings, Qt::LeftButton);
        QWidget* editor = f->settingsForm;
        QCOMPARE(f->getCurrentWidget(), editor);
        // The choosers show what the stored "default" language and the skin stand for.
        QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("cbLanguages"))->currentData().toString(),
                 QStringLiteral("en"));
        const bool showcase = QLatin1String(SERVICEZONE_SKIN) == QLatin1String("showcase");
        QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("cbStyle"))->currentText(),
                 showcase ? QStringLiteral("showcase") : QStringLiteral("qdefault"));
        const QSet<QString> before = settingsFileLines();
        auto* check = editor->findChild<QCheckBox*>(box);
        QVERIFY(check && check->isVisibleTo(editor) && check->isChecked());
        toggle(check);
        QVERIFY(!check->isChecked());
        QVERIFY(save(editor, QStringLiteral("10_settings_%1").arg(box)));
        QVERIFY(OnScreenKeys::press(editor, "pbNext"));
        QCOMPARE(f->getCurrentWidget(), menu);

        // That key alone: no folder, no gateway list nobody entered.
        const QSet<QString> after = settingsFileLines();
        QCOMPARE((after - before).values(), QStringList({written}));
        for (const QString& gone : before - after)
            QVERIFY2(gone.startsWith(written.section(QLatin1Char('='), 0, 0) + QLatin1Char('=')), qPrintable(gone));

        QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
        QWidget* question = f->wgtQuestion;
        const QString log = readLog(fx->root());
        QCOMPARE(log.contains(QStringLiteral("Show restart all confirm")), reboot);
        QVERIFY(!log.contains(QStringLiteral("Show restart interface confirm")));
        if (!reboot) {
            QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect), 30000);
            return;
        }
        QCOMPARE(f->getCurrentWidget(), question);
        bool asked = false;
        for (QLabel* l : question->findChildren<QLabel*>())
            asked = asked || l->text().contains(QStringLiteral("Need to reboot terminal for applying"));
        QVERIFY(asked);
        QVERIFY(save(question, QStringLiteral("11_reboot_question")));
        QVERIFY(OnScreenKeys::press(question, "pbBack"));
        QCOMPARE(f->getCurrentWidget(), menu);

        // The demo runs no process manager to reboot: Reboot says so and
        // returns to the menu, whose Back then leaves the zone.
        QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
        QCOMPARE(f->getCurrentWidget(), question);
        QVERIFY(OnScreenKeys::press(question, "pbNext"));
        QCOMPARE(f->getCurrentWidget(), question);
        bool told = false;
        for (QLabel* l : question->findChildren<QLabel*>())
            told = told || (l->isVisibleTo(question) && l->text().contains(QStringLiteral("No process manager runs")));
        QVERIFY(told);
        QVERIFY(save(question, QStringLiteral("12_no_process_manager")));
        QCOMPARE(fx->count(QStringLiteral("command.dat"),
                           QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='RebootComputer'")),
                 0);
        QVERIFY(OnScreenKeys::press(question, "pbBack"));
        QCOMPARE(f->getCurrentWidget(), menu);
        QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect), 30000);
    }

    // A kiosk whose stored language is Russian shows Russian from its first
    // pictures on, customer and service screens alike, reached by touch.
    void russianFromTheStart()
    {
        using namespace Setting;
        KioskFixture::setSetting(Settings::keyPath<general>(general::language), QStringLiteral("ru"));
        useFakeValidator();
        startDemoKiosk();
        if (QTest::currentTestFailed())
            return;
        walkInRussian(QStringLiteral("ru_start_"));
    }

    // Russian chosen in the settings editor and saved reaches every screen
    // that exists: the menu's, the customer's and the collector's.
    void languageChangeReachesEveryScreen()
    {
        demoKioskToMenu();
        if (QTest::currentTestFailed())
            return;
        AbstractForms* f = core->forms;
        QWidget* menu = f->adminForm;
        QTest::mouseClick(button(menu, "pbSettings"), Qt::LeftButton);
        QWidget* editor = f->settingsForm;
        QCOMPARE(f->getCurrentWidget(), editor);
        auto* languages = editor->findChild<QComboBox*>(QStringLiteral("cbLanguages"));
        QVERIFY(languages);
        showTabOf(editor, languages);
        QVERIFY(languages->isVisible());
        choose(languages, languages->findData(QStringLiteral("ru")));
        QCOMPARE(languages->currentData().toString(), QStringLiteral("ru"));
        QVERIFY(OnScreenKeys::press(editor, "pbNext"));
        QCOMPARE(f->getCurrentWidget(), menu);
        QCOMPARE(Settings::instance()->getValue<Setting::general>(Setting::general::language).toString(),
                 QStringLiteral("ru"));
        walkInRussian(QStringLiteral("ru_changed_"), true);
    }

    // Without a printer that can print, "Test receipt" and the payment
    // search's "Print" say on the screen that no receipt was printed; Back
    // returns to the screen the button was on.
    void noReceiptWithoutAPrinter()
    {
        QVERIFY(startOnFakePrinter(QStringLiteral("offline")));
        AbstractDbPay* pay = core->dbPay;
        const qulonglong session = pay->getNewSession();
        QVERIFY(pay->addPayment(pay->getProvider(QStringLiteral("p1")), 100, 0, session, false) > 0);
        AbstractForms* f = core->forms;
        enterAsAdministrator();
        QVERIFY(!QTest::currentTestFailed());
        QWidget* menu = f->adminForm;
        QWidget* question = f->wgtQuestion;
        const auto saysNoReceipt = [question] {
            for (QLabel* l : question->findChildren<QLabel*>()) {
                if (l->isVisibleTo(question) && l->text().contains(QStringLiteral("No receipt was printed!")))
                    return true;
            }
            return false;
        };

        QTest::mouseClick(button(menu, "pbTestBill"), Qt::LeftButton);
        QCOMPARE(f->getCurrentWidget(), question);
        QVERIFY(saysNoReceipt());
        QVERIFY(save(question, QStringLiteral("10_no_test_receipt")));
        QTest::mouseClick(button(question, "pbBack"), Qt::LeftButton);
        QCOMPARE(f->getCurrentWidget(), menu);

        QTest::mouseClick(button(menu, "pbSearchPayment"), Qt::LeftButton);
        QWidget* search = f->paySearchForm;
        QCOMPARE(f->getCurrentWidget(), search);
        // The payment was made today: a range around it holds it at any hour.
        const QDate today = QDate::currentDate();
        search->findChild<QDateEdit*>(QStringLiteral("deFrom"))->setDate(today.addDays(-1));
        search->findChild<QDateEdit*>(QStringLiteral("deTo"))->setDate(today.addDays(1));
        QTest::mouseClick(button(search, "pbSearch"), Qt::LeftButton);
        auto* table = search->findChild<QTableView*>(QStringLiteral("twSearched"));
        QVERIFY(table);
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, 30000);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 0)).center());
        QAbstractButton* print = button(search, "pbPrint");
        QVERIFY(print && print->isVisible());
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(f->getCurrentWidget(), question);
        QVERIFY(saysNoReceipt());
        QTest::mouseClick(button(question, "pbBack"), Qt::LeftButton);
        QCOMPARE(f->getCurrentWidget(), search);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("No printer can print: the receipt is not printed")));
    }
};

QTEST_MAIN(ServiceZoneTest)
#include "tst_servicezone.moc"
