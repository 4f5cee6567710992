// The showcase's settings editor: its tree, the keyboard and clock, the
// collectors, the gateway addresses, the connection check and the file
// choosers.
#include "settingsform.h"
#include "ui_SettingsForm.h"

#include <support/fakeadminhelper.h>
#include "keyboard.h"
#include "settingshelpers.h"
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The helper with the answers the editor asks of a device and a check.
class Helper : public FakeAdminHelper
{
public:
    bool isMoneyAcceptorValid() override { return moneyValid; }
    bool isDispenserValid() override { return dispenserValid; }
    int dispenserCassetteCount() override
    {
        ++countAsked;
        return cassettes;
    }
    void checkConnection() override { ++checks; }
    void stopCheckConnection() override { ++stops; }

    bool moneyValid = false;
    bool dispenserValid = false;
    int cassettes = 0;
    int countAsked = 0;
    int checks = 0;
    int stops = 0;
};

QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The next widget of the chain that is not part of the widget itself (the
// line edit inside a time edit) and takes the focus.
QWidget* nextField(QWidget* w)
{
    QWidget* next = w->nextInFocusChain();
    while (w->isAncestorOf(next) || next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    return next;
}

QStringList sheetWarnings;
QtMessageHandler previousHandler = nullptr;

void catchSheetWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (msg.contains(QLatin1String("style sheet"), Qt::CaseInsensitive))
        sheetWarnings << msg;
    previousHandler(type, context, msg);
}

// Runs the action once the next modal dialog of the given class is up.
template <class Dialog>
void whenModal(std::function<void(Dialog*)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenModal<Dialog>(action);
            return;
        }
        action(dialog);
    });
}

Collector collector(int id, const QString& name, bool admin = false)
{
    Collector c;
    c.id = id;
    c.name = name;
    c.password = name + "-pw";
    c.phone = "555";
    c.isAdmin = admin;
    return c;
}

}

class TestShowcaseSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void treeAfterBuilding_data();
    void treeAfterBuilding();
    void firstPagesMasksAndSpeeds();
    void screenshots();
    void adminHelperEnablesDeviceTabs_data();
    void adminHelperEnablesDeviceTabs();
    void keysAndClock();
    void collectorRowsAndRemoval();
    void collectorEditsReachTheHelper();
    void refusedCollectorKeepsEditor();
    void gateAddresses();
    void connectionCheck();
    void fileChoosers_data();
    void fileChoosers();

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<Helper> m_helper;
    std::unique_ptr<SettingsForm> m_form;
    Ui::SettingsForm* ui = nullptr;
};

void TestShowcaseSettings::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_helper = std::make_unique<Helper>();
    sheetWarnings.clear();
    previousHandler = qInstallMessageHandler(catchSheetWarnings);
    m_form = std::make_unique<SettingsForm>();
    qInstallMessageHandler(previousHandler);
    m_form->setAdminHelper(m_helper.get());
    m_form->setKeyboards(":/keyboard.ini", {"EN"});
    ui = m_form->form();
}

void TestShowcaseSettings::cleanup()
{
    m_form.reset();
    m_helper.reset();
    m_root.reset();
}

void TestShowcaseSettings::treeAfterBuilding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    const QList<QPair<QString, QString>> objects = {
        {"tbSettings", "QTabWidget"}, {"wKeyboardWrapper", "QWidget"}, {"wButtons", "QWidget"},
        {"twGeneralAddon", "QTabWidget"}, {"twDevices", "QTabWidget"}, {"dispenserActions", "QStackedWidget"},
        {"swGateUrls", "QStackedWidget"}, {"cbLanguages", "QComboBox"}, {"cbStyle", "QComboBox"},
        {"cbCurrency", "QComboBox"}, {"dateTimeEdit", "QDateTimeEdit"}, {"lwKeyboardLayouts", "QListWidget"},
        {"saAvalilableNominals", "QScrollArea"}, {"wAvailableNominals", "QWidget"},
        {"rbFavProvAutoSort", "QCheckBox"}, {"rbFavProvCustomSort", "QCheckBox"}, {"lwFavProviders", "QListWidget"},
        {"bFavPrvUp", "QToolButton"}, {"bFavPrvDown", "QToolButton"}, {"cb_kkmForcePrint", "QCheckBox"},
        {"cb_kkmAutoZReport", "QCheckBox"}, {"wkkmAutoZReport", "QWidget"}, {"bMinusTime", "QToolButton"},
        {"teAutoZReport", "QTimeEdit"}, {"bPlusTime", "QToolButton"}, {"lkkmCurrentTime", "QLabel"},
        {"leAdminCombination", "QLineEdit"}, {"lwCollectors", "QListWidget"}, {"bAddCollector", "QPushButton"},
        {"bEditCollector", "QPushButton"}, {"bRemoveCollector", "QPushButton"}, {"wInputCollector", "QWidget"},
        {"cbCollectorIsAdmin", "QCheckBox"}, {"leCollectorName", "QLineEdit"}, {"leCollectorPhone", "QLineEdit"},
        {"leCollectorPassword", "QLineEdit"}, {"bCollectorShowPwd", "QPushButton"},
        {"bCollectorApplyChange", "QPushButton"}, {"bCollectorCancelChange", "QPushButton"},
        {"leLogin", "QLineEdit"}, {"lePassword", "QLineEdit"}, {"lePointId", "QLineEdit"},
        {"lePaySystemName", "QLineEdit"}, {"lePaySystemLogo", "QLineEdit"}, {"bOpenPaySystemLogo", "QToolButton"},
        {"cbSignType", "QComboBox"}, {"leMD5PassPhrase", "QLineEdit"}, {"leCapiPrivateKey", "QLineEdit"},
        {"bOpenPrivateKey", "QToolButton"}, {"leCapiPublicKey", "QLineEdit"}, {"bOpenPublicKey", "QToolButton"},
        {"cbBillValidatorPort", "QComboBox"}, {"cbCoinAcceptorPort", "QComboBox"}, {"cbDispenserPort", "QComboBox"},
        {"cbPrinterPort", "QComboBox"}, {"cbPrinterPortSpeed", "QComboBox"}, {"cbWatchdogPort", "QComboBox"},
        {"cbModemPort", "QComboBox"}, {"cbBarScannerPort", "QComboBox"}, {"lDispNoteState", "QLabel"},
        {"gbDispenserCassettes", "QGroupBox"}, {"bPurge", "QPushButton"}, {"bTestDispense", "QPushButton"},
        {"bDispenseBanknote", "QPushButton"}, {"cbCassetteNominals", "QComboBox"},
        {"bSetCassetteNominal", "QPushButton"}, {"bDispenseFromCassette", "QPushButton"},
        {"teBillLog", "QTextEdit"}, {"pbBillEnable", "QPushButton"}, {"pbBillDisable", "QPushButton"},
        {"lePaperWidth", "QLineEdit"}, {"leBigCharCount", "QLineEdit"}, {"pbBigCharsDefault", "QPushButton"},
        {"leSmallCharCount", "QLineEdit"}, {"pbSmallCharsDefault", "QPushButton"},
        {"pbCustomPrinterSettings", "QPushButton"}, {"cbBarScannerAlwaysOn", "QCheckBox"},
        {"cbAutoSearch", "QCheckBox"}, {"cbScanLPT", "QCheckBox"}, {"cbDebugLog", "QCheckBox"},
        {"cbBillvalidatorPlugin", "QComboBox"}, {"cbCoinAcceptorPlugin", "QComboBox"},
        {"cbDispenserPlugin", "QComboBox"}, {"cbModemPlugin", "QComboBox"}, {"cbPrinterPlugin", "QComboBox"},
        {"cbWatchdogPlugin", "QComboBox"}, {"cbBarScannerPlugin", "QComboBox"},
        {"cbSplashScreenPlugin", "QComboBox"}, {"lSplashScreenPlugin", "QLabel"}, {"cbUseModem", "QCheckBox"},
        {"leModemLogin", "QLineEdit"}, {"leModemPass", "QLineEdit"}, {"lePhoneNumber", "QLineEdit"},
        {"leInitString", "QLineEdit"}, {"bCheckConnection", "QPushButton"}, {"lCheckConnectionResult", "QLabel"},
        {"cbUseProxy", "QCheckBox"}, {"leProxyHost", "QLineEdit"}, {"leProxyPort", "QLineEdit"},
        {"leProxyLogin", "QLineEdit"}, {"leProxyPassword", "QLineEdit"}, {"leCustomConnectionName", "QLineEdit"},
        {"cbDatabasePath", "QComboBox"}, {"cbLogPath", "QComboBox"}, {"cbAdvertPath", "QComboBox"},
        {"cbSecondAdvertPath", "QComboBox"}, {"leUpdaterUrl", "QLineEdit"}, {"leUpdaterFileName", "QLineEdit"},
        {"leMonitoringUrl", "QLineEdit"}, {"lwGateUrls", "QListWidget"}, {"bGateUrlUp", "QToolButton"},
        {"bGateUrlDown", "QToolButton"}, {"bGateUrlDel", "QToolButton"}, {"leGateUrl", "QLineEdit"},
        {"bGateUrlAdd", "QToolButton"}, {"bGateUrlsApply", "QPushButton"}, {"lGateUrls", "QLabel"},
        {"bGateUrlsEdit", "QPushButton"}, {"pGateUrlsEdit", "QWidget"}, {"pGateUrlsResult", "QWidget"},
        {"leManagerProne", "QLineEdit"}, {"leOfficeAddress", "QLineEdit"}, {"leDealerInfo", "QLineEdit"},
        {"leOnScreenInfo", "QLineEdit"}, {"leSenderEmail", "QLineEdit"}, {"leDealerInn", "QLineEdit"},
        {"lePointAddress", "QLineEdit"}, {"leTPIN", "QLineEdit"}, {"wKeyboard", "QWidget"},
        {"pbBack", "QPushButton"}, {"lCurrentTime", "QLabel"}, {"pbNext", "QPushButton"}};
    for (const auto& o : objects)
        QTest::newRow(qPrintable(o.first)) << o.first << o.second;
}

void TestShowcaseSettings::treeAfterBuilding()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QObject* object = m_form->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), cls);
}

void TestShowcaseSettings::firstPagesMasksAndSpeeds()
{
    QVERIFY2(sheetWarnings.isEmpty(), qPrintable(sheetWarnings.join('\n')));
    QCOMPARE(m_form->objectName(), QStringLiteral("SettingsForm"));
    QCOMPARE(ui->tbSettings->currentIndex(), 0);
    QCOMPARE(ui->twGeneralAddon->currentWidget(), ui->tbKKM);
    QCOMPARE(ui->twDevices->currentWidget(), ui->tabDispenser);
    QCOMPARE(ui->dispenserActions->currentWidget(), ui->pageDispenser);
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsResult);
    QCOMPARE(ui->lwCollectors->currentRow(), -1);
    QCOMPARE(ui->teAutoZReport->time(), QTime(0, 0));
    QVERIFY(!ui->bCollectorShowPwd->isChecked() && ui->bCollectorShowPwd->isCheckable());

    for (QLineEdit* masked : {ui->lePassword, ui->leMD5PassPhrase, ui->leModemPass, ui->leProxyPassword,
                              ui->leAdminCombination, ui->leCollectorPassword})
        QVERIFY2(masked->echoMode() == QLineEdit::Password, qPrintable(masked->objectName()));
    QCOMPARE(ui->leCollectorPhone->echoMode(), QLineEdit::Normal);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->tbSettings, ui->pbBack, ui->pbNext, ui->cbEnableSounds,
                                                      ui->cbCollectorIsAdmin, ui->cbUseModem, ui->lwKeyboardLayouts})
        QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    QCOMPARE(ui->cbDebugLog->focusPolicy(), Qt::StrongFocus);

    // The focus chain runs as laid out.
    const QList<QWidget*> chain = {ui->cbLanguages, ui->cbCurrency, ui->cbStyle, ui->teAutoZReport, ui->bPlusTime,
                                   ui->leAdminCombination};
    for (int i = 0; i + 1 < chain.size(); ++i)
        QVERIFY2(nextField(chain.at(i)) == chain.at(i + 1), qPrintable(chain.at(i)->objectName() + " -> " + nextField(chain.at(i))->objectName()));
    QCOMPARE(nextField(ui->leOnScreenInfo), ui->leSenderEmail);

    const QStringList speeds = {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"};
    for (int round = 0; round < 3; ++round) {
        QStringList shown;
        for (int i = 0; i < ui->cbPrinterPortSpeed->count(); ++i)
            shown << ui->cbPrinterPortSpeed->itemText(i);
        QCOMPARE(shown, speeds);
        m_form->updateTranslation();
    }
    QCOMPARE(ui->cbLanguages->currentIndex(), 0);
    QCOMPARE(ui->cbCurrency->currentIndex(), 0);
    QCOMPARE(ui->tbSettings->tabText(6), QStringLiteral("Paths"));
    QCOMPARE(ui->bDispenseBanknote->text(), QStringLiteral("Dispense\n 1 banknote"));

    // A touch on a button without focus leaves the keyboard's target alone.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    ui->tbSettings->setCurrentWidget(ui->tbAuth);
    ui->leLogin->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui->leLogin);
    QTest::mouseClick(ui->pbBack, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui->leLogin);
}

void TestShowcaseSettings::screenshots()
{
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    m_form->setSettings(":/keyboard.ini");
    m_form->setCollectorList({collector(0, "admin", true), collector(-1, "collector"), collector(5, "Ann")});
    ui->leCollectorPassword->setText("secret");
    ui->lePassword->setText("secret");
    m_form->resize(1280, 1024);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    struct Shot
    {
        const char* name;
        QWidget* page;
        QTabWidget* sub;
        QWidget* subPage;
    };
    const QList<Shot> shots = {
        {"general_keyboard", ui->tbCustom, ui->twGeneralAddon, ui->tbKeyboardLang},
        {"general_nominals", ui->tbCustom, ui->twGeneralAddon, ui->tbNominals},
        {"general_top", ui->tbCustom, ui->twGeneralAddon, ui->tbTOPProviders},
        {"general_kkm", ui->tbCustom, ui->twGeneralAddon, ui->tbKKM},
        {"access", ui->tbAccess, nullptr, nullptr},
        {"auth", ui->tbAuth, nullptr, nullptr},
        {"devices_dispenser", ui->tbDevices, ui->twDevices, ui->tabDispenser},
        {"devices_bill", ui->tbDevices, ui->twDevices, ui->tabTestBillValidator},
        {"devices_printer", ui->tbDevices, ui->twDevices, ui->tabPrinter},
        {"devices_other", ui->tbDevices, ui->twDevices, ui->tab_3},
        {"plugins", ui->tbPlugins, nullptr, nullptr},
        {"connection", ui->tbConnection, nullptr, nullptr},
        {"paths", ui->tbPath, nullptr, nullptr},
        {"info", ui->tbInfo, nullptr, nullptr}};
    for (const Shot& s : shots) {
        ui->tbSettings->setCurrentWidget(s.page);
        if (s.sub)
            s.sub->setCurrentWidget(s.subPage);
        const QImage image = m_form->grab().toImage();
        QCOMPARE(image.size(), QSize(1280, 1024));
        // The red band above a white page.
        QCOMPARE(image.pixelColor(640, 3), QColor("#E8291A"));
        QCOMPARE(image.pixelColor(640, 400), QColor(Qt::white));
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + QStringLiteral("/settings_%1_en.png").arg(QLatin1String(s.name)));
        }
    }
    // The masks stay on screen.
    QCOMPARE(ui->leCollectorPassword->displayText(), QString(6, ui->leCollectorPassword->displayText().at(0)));
    QVERIFY(!ui->leCollectorPassword->displayText().contains("secret"));
}

void TestShowcaseSettings::adminHelperEnablesDeviceTabs_data()
{
    QTest::addColumn<bool>("money");
    QTest::addColumn<bool>("dispenser");
    QTest::addColumn<int>("cassettes");
    QTest::addColumn<bool>("billTab");
    QTest::addColumn<bool>("dispenserTab");
    QTest::addColumn<int>("asked");
    QTest::newRow("none") << false << false << 2 << false << false << 0;
    QTest::newRow("money") << true << false << 0 << true << false << 0;
    QTest::newRow("dispenser without cassettes") << false << true << 0 << false << false << 1;
    QTest::newRow("dispenser") << false << true << 2 << false << true << 1;
}

void TestShowcaseSettings::adminHelperEnablesDeviceTabs()
{
    QFETCH(bool, money);
    QFETCH(bool, dispenser);
    QFETCH(int, cassettes);
    Helper helper;
    helper.moneyValid = money;
    helper.dispenserValid = dispenser;
    helper.cassettes = cassettes;
    m_form->setAdminHelper(&helper);
    QTEST(ui->tabTestBillValidator->isEnabled(), "billTab");
    QTEST(ui->tabDispenser->isEnabled(), "dispenserTab");
    QTEST(helper.countAsked, "asked");
    if (money)
        QVERIFY(ui->pbBillEnable->isEnabled() && !ui->pbBillDisable->isEnabled());
    m_form->setAdminHelper(m_helper.get());
}

void TestShowcaseSettings::keysAndClock()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    ui->tbSettings->setCurrentWidget(ui->tbInfo);
    ui->leDealerInfo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui->leDealerInfo);
    m_form->onKeyClicked("x");
    QCOMPARE(ui->leDealerInfo->text(), QString());   // posted, not sent
    m_form->onKeyClicked("y");
    QTRY_COMPARE(ui->leDealerInfo->text(), QStringLiteral("xy"));
    m_form->keyboard()->setShift(true);
    m_form->onActionButtonClicked(AbstractKeyboard::Backspace);
    QVERIFY(!m_form->keyboard()->isShift());
    QTRY_COMPARE(ui->leDealerInfo->text(), QStringLiteral("x"));

    // The Z-report frame follows its check box and takes the focus.
    ui->tbSettings->setCurrentWidget(ui->tbCustom);
    ui->cb_kkmAutoZReport->setChecked(true);
    QVERIFY(ui->wkkmAutoZReport->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), ui->teAutoZReport);
    QCOMPARE(ui->teAutoZReport->currentSection(), QDateTimeEdit::HourSection);
    ui->bPlusTime->click();
    QCOMPARE(ui->teAutoZReport->time(), QTime(1, 0));
    ui->bMinusTime->click();
    ui->bMinusTime->click();
    QCOMPARE(ui->teAutoZReport->time(), QTime(0, 0));   // no wrapping below 00:00
    ui->cb_kkmAutoZReport->setChecked(false);
    QVERIFY(ui->wkkmAutoZReport->isHidden());

    const QDateTime now(QDate(2026, 5, 4), QTime(13, 7, 9));
    m_form->updateTime(now);
    QCOMPARE(ui->lCurrentTime->text(), QStringLiteral("Current date:<br/>04.05.2026<br/>13:07:09"));
    QCOMPARE(ui->lkkmCurrentTime->text(), QStringLiteral("Time: Terminal - 13:07:09 Printer - 13:07:09"));

    // Leaving ends a running check and says so.
    QSignalSpy back(m_form.get(), &AbstractSettingsForm::backClicked);
    QTest::mouseClick(ui->pbBack, Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QCOMPARE(m_helper->stops, 1);
}

void TestShowcaseSettings::collectorRowsAndRemoval()
{
    m_form->setCollectorList({collector(7, "Bob"), collector(8, "Eve", true)});
    QCOMPARE(rows(ui->lwCollectors), QStringList({"(E) ", "(E) ", "(E) Bob", "(A) Eve"}));
    QCOMPARE(ui->lwCollectors->item(0)->data(Qt::UserRole).toInt(), -2);
    QCOMPARE(ui->lwCollectors->item(3)->data(Qt::UserRole).toInt(), 8);
    QCOMPARE(m_form->collectorById(99).id, -2);

    m_form->setCollectorList({collector(7, "Bob"), collector(-1, "coll"), collector(0, "adm", true)});
    QCOMPARE(rows(ui->lwCollectors), QStringList({"(A) adm", "(E) coll", "(E) Bob"}));
    QCOMPARE(ui->lwCollectors->currentRow(), 0);
    QVERIFY(ui->wInputCollector->isHidden());
    ui->lwCollectors->setCurrentRow(1);
    QVERIFY(!ui->bRemoveCollector->isEnabled());
    ui->lwCollectors->setCurrentRow(2);
    QVERIFY(ui->bRemoveCollector->isEnabled());

    // Built-in rows are never asked about; No is the default answer.
    ui->lwCollectors->setCurrentRow(1);
    m_form->on_bRemoveCollector_clicked();
    QCOMPARE(ui->lwCollectors->count(), 3);
    ui->lwCollectors->setCurrentRow(2);
    QString asked;
    whenModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->windowTitle() + '|' + box->text();
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    m_form->on_bRemoveCollector_clicked();
    QCOMPARE(asked, QStringLiteral("Delete inspector|Are you sure you want to delete \"(E) Bob\"?"));
    QCOMPARE(ui->lwCollectors->count(), 3);
    QVERIFY(m_helper->removed.isEmpty());
    whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    m_form->on_bRemoveCollector_clicked();
    QCOMPARE(rows(ui->lwCollectors), QStringList({"(A) adm", "(E) coll"}));
    QCOMPARE(ui->lwCollectors->currentRow(), 0);
    QCOMPARE(m_helper->removed, QList<int>{7});
    QCOMPARE(m_form->collectorById(7).id, -2);
}

void TestShowcaseSettings::collectorEditsReachTheHelper()
{
    m_form->setCollectorList({collector(0, "adm", true), collector(-1, "coll")});
    ui->lwCollectors->setCurrentRow(1);
    ui->bEditCollector->click();
    QVERIFY(!ui->wInputCollector->isHidden());
    QCOMPARE(ui->leCollectorPassword->text(), QStringLiteral("coll-pw"));
    QCOMPARE(ui->leCollectorPassword->echoMode(), QLineEdit::Password);
    ui->bCollectorShowPwd->click();
    QCOMPARE(ui->leCollectorPassword->echoMode(), QLineEdit::Normal);
    // While editing the list buttons rest and a row change does nothing.
    ui->lwCollectors->setCurrentRow(0);
    QVERIFY(!ui->bRemoveCollector->isEnabled() && !ui->bAddCollector->isEnabled());
    ui->leCollectorName->setText("Collector 2");
    ui->cbCollectorIsAdmin->setChecked(true);
    ui->bCollectorApplyChange->click();
    QCOMPARE(m_helper->edited.size(), 1);
    QCOMPARE(m_helper->edited.at(0).id, -1);
    QCOMPARE(m_helper->edited.at(0).name, QStringLiteral("Collector 2"));
    QCOMPARE(ui->lwCollectors->item(1)->text(), QStringLiteral("(A) Collector 2"));
    QVERIFY(ui->wInputCollector->isHidden() && ui->bAddCollector->isEnabled());

    // Adding starts empty and masked, and takes the store's id.
    ui->bAddCollector->click();
    QVERIFY(ui->leCollectorName->text().isEmpty() && !ui->bCollectorShowPwd->isChecked());
    QCOMPARE(ui->leCollectorPassword->echoMode(), QLineEdit::Password);
    ui->leCollectorName->setText("Nina");
    ui->leCollectorPassword->setText("1234");
    ui->bCollectorApplyChange->click();
    QCOMPARE(rows(ui->lwCollectors).last(), QStringLiteral("(E) Nina"));
    QCOMPARE(ui->lwCollectors->item(2)->data(Qt::UserRole).toInt(), 10);
    QCOMPARE(m_form->collectorById(10).password, QStringLiteral("1234"));

    ui->bAddCollector->click();
    ui->leCollectorName->setText("dropped");
    ui->bCollectorCancelChange->click();
    QCOMPARE(ui->lwCollectors->count(), 3);
    QCOMPARE(m_helper->added.size(), 1);
}

void TestShowcaseSettings::refusedCollectorKeepsEditor()
{
    m_form->setCollectorList({});
    m_helper->acceptCollectors = false;
    ui->bAddCollector->click();
    ui->leCollectorName->setText("Nina");
    whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    ui->bCollectorApplyChange->click();
    QCOMPARE(ui->lwCollectors->count(), 2);
    QVERIFY(!ui->wInputCollector->isHidden());
    QCOMPARE(ui->leCollectorName->text(), QStringLiteral("Nina"));
    QCOMPARE(m_form->collectorById(10).id, -2);
}

void TestShowcaseSettings::gateAddresses()
{
    m_form->setSettings(":/keyboard.ini");
    const QString fallback = SettingsHelpers::defaultGateUrl();
    QCOMPARE(rows(ui->lwGateUrls), QStringList{fallback});
    QCOMPARE(ui->lGateUrls->text(), "1) " + fallback + "<br/>");
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsResult);

    ui->bGateUrlsEdit->click();
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsEdit);
    ui->bGateUrlAdd->click();   // empty: nothing
    QCOMPARE(ui->lwGateUrls->count(), 1);
    for (const char* url : {"https://b.example", "https://c.example"}) {
        ui->leGateUrl->setText(url);
        ui->bGateUrlAdd->click();
    }
    QVERIFY(ui->leGateUrl->text().isEmpty());
    ui->lwGateUrls->setCurrentRow(0);
    ui->bGateUrlUp->click();   // first row: stays
    ui->bGateUrlDown->click();
    QCOMPARE(rows(ui->lwGateUrls), QStringList({"https://b.example", fallback, "https://c.example"}));
    ui->lwGateUrls->setCurrentRow(2);
    ui->bGateUrlDown->click();   // last row: stays
    QCOMPARE(ui->lwGateUrls->currentRow(), 2);
    ui->bGateUrlsApply->click();
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsResult);
    QCOMPARE(ui->lGateUrls->text(),
             "1) https://b.example<br/>2) " + fallback + "<br/>3) https://c.example<br/>");

    // Stored at once, in order, priorities from 0.
    QSettings* store = Settings::instance()->getStorage();
    QCOMPARE(store->beginReadArray("gateUrls"), 3);
    store->setArrayIndex(2);
    QCOMPARE(store->value("url").toString(), QStringLiteral("https://c.example"));
    QCOMPARE(store->value("priority").toInt(), 2);
    store->endArray();

    // Edit drops what was not applied.
    ui->bGateUrlsEdit->click();
    ui->lwGateUrls->setCurrentRow(0);
    ui->bGateUrlDel->click();
    ui->bGateUrlsEdit->click();
    QCOMPARE(ui->lwGateUrls->count(), 3);
}

void TestShowcaseSettings::connectionCheck()
{
    ui->bCheckConnection->click();
    QCOMPARE(m_helper->checks, 1);
    QVERIFY(!ui->bCheckConnection->isEnabled());
    QVERIFY(ui->lCheckConnectionResult->movie()
            || ui->lCheckConnectionResult->text() == QStringLiteral("Checking..."));
    ui->bCheckConnection->click();   // disabled: no second check
    QCOMPARE(m_helper->checks, 1);
    m_form->setResultCheckConnection(false, "No answer");
    QCOMPARE(ui->lCheckConnectionResult->text(), QStringLiteral("No answer"));
    QVERIFY(ui->bCheckConnection->isEnabled());
}

void TestShowcaseSettings::fileChoosers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("startField");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("folder");   // "" the default folder
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("logo default") << "bOpenPaySystemLogo" << "lePaySystemLogo" << "" << "lePaySystemLogo" << ""
                                  << "Images (*.png *.jpg *.bmp)" << false;
    QTest::newRow("logo named") << "bOpenPaySystemLogo" << "lePaySystemLogo" << "elsewhere/pic.png"
                                << "lePaySystemLogo" << "elsewhere" << "Images (*.png *.jpg *.bmp)" << true;
    QTest::newRow("private default") << "bOpenPrivateKey" << "leCapiPrivateKey" << "" << "leCapiPrivateKey" << ""
                                     << "Private key (*private.key)" << false;
    QTest::newRow("public from private") << "bOpenPublicKey" << "leCapiPrivateKey" << "elsewhere/a_private.key"
                                         << "leCapiPublicKey" << "elsewhere" << "Public key (*public.key)" << false;
    QTest::newRow("public default") << "bOpenPublicKey" << "leCapiPublicKey" << "elsewhere/a_public.key"
                                    << "leCapiPublicKey" << "" << "Public key (*public.key)" << true;
}

void TestShowcaseSettings::fileChoosers()
{
    QFETCH(QString, button);
    QFETCH(QString, startField);
    QFETCH(QString, startText);
    QFETCH(QString, receiver);
    QFETCH(QString, folder);
    QFETCH(QString, filter);
    QFETCH(bool, cancel);

    const bool logo = button == "bOpenPaySystemLogo";
    const QString defaultFolder =
        logo ? ApplicationPaths::getInstance()->logosPath()
             : QDir(ApplicationPaths::getInstance()->sharedPath()).filePath("keys");
    QDir().mkpath(defaultFolder);
    QDir().mkpath(m_root->filePath("elsewhere"));
    const QString expected = QDir::cleanPath(folder.isEmpty() ? defaultFolder : m_root->filePath(folder));
    const QString chosenName = logo ? "chosen.png" : (receiver == "leCapiPublicKey" ? "c_public.key" : "c_private.key");
    QFile(QDir(expected).filePath(chosenName)).open(QIODevice::WriteOnly);

    // A bare file name is taken relative to the working folder.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(m_root->path());
    auto* start = m_form->findChild<QLineEdit*>(startField);
    auto* into = m_form->findChild<QLineEdit*>(receiver);
    start->setText(startText);
    const QString before = into->text();
    QString seenFolder;
    QStringList seenFilters;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        seenFolder = QDir::cleanPath(dialog->directory().absolutePath());
        seenFilters = dialog->nameFilters();
        if (cancel) {
            dialog->reject();
        } else {
            dialog->selectFile(QDir(expected).filePath(chosenName));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    m_form->findChild<QToolButton*>(button)->click();
    QDir::setCurrent(cwd);
    QCOMPARE(seenFolder, expected);
    QCOMPARE(seenFilters, QStringList{filter});
    if (cancel)
        QCOMPARE(into->text(), before);
    else
        QCOMPARE(QDir::cleanPath(into->text()), QDir(expected).filePath(chosenName));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own dialog, which a test can drive.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TestShowcaseSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
