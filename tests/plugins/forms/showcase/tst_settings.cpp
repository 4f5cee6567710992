// The showcase's settings editor: its tree, the keyboard and clock, the
// collectors, the gateway addresses, the connection check and the file
// choosers.
#include "settingsform.h"
#include "ui_SettingsForm.h"

#include <support/fakeadminhelper.h>
#include "keyboard.h"
#include "settingshelpers.h"
#include <support/tempapproot.h>
#include <translator/translator.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QFileDialog>
#include <QMovie>
#include <QRegularExpression>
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
    // The three device answers come from plain fields, so a test sets the field before handing the
    // helper to the form.
    bool isMoneyAcceptorValid() override { return moneyValid; }
    bool isDispenserValid() override { return dispenserValid; }
    int dispenserCassetteCount() override
    {
        // Counts the questions as well as answering them, which lets adminHelperEnablesDeviceTabs
        // check that the form asks for cassettes once, and not at all when the dispenser is
        // invalid.
        ++countAsked;
        return cassettes;
    }
    // Starting and stopping a check are just counted here. No result comes back on its own;
    // connectionCheck delivers one by calling setResultCheckConnection itself.
    void checkConnection() override { ++checks; }
    void stopCheckConnection() override { ++stops; }

    // The defaults describe a terminal with neither device, so a form built by init starts from
    // that state.
    bool moneyValid = false;
    bool dispenserValid = false;
    int cassettes = 0;
    int countAsked = 0;
    int checks = 0;
    int stops = 0;
};

// Returns the row texts from top to bottom, so one comparison covers number, order and wording of
// the rows together.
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
    // The focus chain is a ring, so the walk comes back to w if nothing else qualifies. Hidden or
    // disabled widgets are not skipped, which makes the result independent of the page currently
    // shown.
    QWidget* next = w->nextInFocusChain();
    while (w->isAncestorOf(next) || next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    return next;
}

// Both variables are at namespace scope because a Qt message handler is a plain function pointer
// and cannot carry any state of its own.
QStringList sheetWarnings;
QtMessageHandler previousHandler = nullptr;

void catchSheetWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    // Matches on wording, in any case, since Qt reports sheet problems as ordinary messages with
    // no type of their own.
    if (msg.contains(QLatin1String("style sheet"), Qt::CaseInsensitive))
        sheetWarnings << msg;
    // Passes the message on whether or not it was collected, so the test log still shows it.
    // previousHandler is filled in by the install call in init.
    previousHandler(type, context, msg);
}

// Runs the action once the next modal dialog of the given class is up.
template <class Dialog>
void whenModal(std::function<void(Dialog*)> action)
{
    // A modal dialog blocks its caller in a nested event loop, so this has to be called before the
    // dialog opens. The zero timer then fires inside that loop. The action is captured by value
    // because the function has returned by that time.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // The cast also gives null when there is no modal widget or it is of another class. In
        // those cases the timer is armed again, so polling goes on until the expected dialog
        // appears.
        if (!dialog) {
            whenModal<Dialog>(action);
            return;
        }
        action(dialog);
    });
}

// Builds a record whose password follows from the name: "Ann" gets "Ann-pw". The tests rely on
// this to recognise whose password the editor has loaded.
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

// Qt Test calls init and cleanup around each test function and around each data row, so a row
// never sees a form that another row has changed. The private slots are found through the
// meta-object, and a function with a _data partner runs once per row of it.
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
    // The declaration order matters if the object goes away without cleanup: members are destroyed
    // in reverse, so the form goes before the helper it points to, and the folder goes last.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<Helper> m_helper;
    std::unique_ptr<SettingsForm> m_form;
    // Borrowed from the form and set anew by init. It points to nothing valid between cleanup and
    // the next init.
    Ui::SettingsForm* ui = nullptr;
};

void TestShowcaseSettings::init()
{
    // The temporary root comes first so that it is in place before the form is built.
    m_root = std::make_unique<TempAppRoot>();
    m_helper = std::make_unique<Helper>();
    sheetWarnings.clear();
    // The handler is in place just while the form is constructed, so sheetWarnings holds what
    // building the form reported and nothing from later steps. The list is emptied beforehand
    // because it outlives a single test.
    previousHandler = qInstallMessageHandler(catchSheetWarnings);
    m_form = std::make_unique<SettingsForm>();
    qInstallMessageHandler(previousHandler);
    // The helper is passed as a raw pointer and stays owned by the test, so it has to outlive the
    // form or be replaced first.
    m_form->setAdminHelper(m_helper.get());
    m_form->setKeyboards(":/keyboard.ini", {"EN"});
    ui = m_form->form();
}

void TestShowcaseSettings::cleanup()
{
    // Reverse of init: the form goes while the helper it refers to still exists, and the root is
    // removed after both.
    m_form.reset();
    m_helper.reset();
    m_root.reset();
}

// Every object the editor's code and its neighbours reach by name, with its
// class: the names are the contract between the designer form, the code and
// the sheet.
void TestShowcaseSettings::treeAfterBuilding_data()
{
    // The object name serves as row name too, so a failure names the widget, and a single one can
    // be run by giving its name on the command line.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    const QList<QPair<const char*, QStringList>> objects = {
        {"QCheckBox", {"cbAutoSearch", "cbAutoUpdate", "cbBarScannerAlwaysOn", "cbCollectorIsAdmin", "cbDebugLog",
                       "cbEnableSounds", "cbPrintBarCodeOnComplete", "cbScanLPT", "cbUseModem", "cbUseProxy",
                       "cb_kkmAutoZReport", "cb_kkmForcePrint", "rbFavProvAutoSort", "rbFavProvCustomSort"}},
        {"QComboBox", {"cbAdvertPath", "cbBarScannerPlugin", "cbBarScannerPort", "cbBillValidatorPort",
                       "cbBillvalidatorPlugin", "cbCassetteNominals", "cbCoinAcceptorPlugin", "cbCoinAcceptorPort",
                       "cbCurrency", "cbDatabasePath", "cbDispenserPlugin", "cbDispenserPort", "cbLanguages",
                       "cbLogPath", "cbModemPlugin", "cbModemPort", "cbPrinterPlugin", "cbPrinterPort",
                       "cbPrinterPortSpeed", "cbSecondAdvertPath", "cbSignType", "cbSplashScreenPlugin", "cbStyle",
                       "cbWatchdogPlugin", "cbWatchdogPort"}},
        {"QDateTimeEdit", {"dateTimeEdit"}},
        {"QFormLayout", {"formLayout", "formLayout_10", "formLayout_11", "formLayout_2", "formLayout_3",
                         "formLayout_4", "formLayout_6", "formLayout_8", "formLayout_9"}},
        {"QFrame", {"fDispenser"}},
        {"QGridLayout", {"gridLayout", "gridLayout_2", "gridLayout_3"}},
        {"QGroupBox", {"gbDispenserCassettes"}},
        {"QHBoxLayout", {"horizontalLayout", "horizontalLayout_10", "horizontalLayout_11", "horizontalLayout_12",
                         "horizontalLayout_13", "horizontalLayout_14", "horizontalLayout_15",
                         "horizontalLayout_16", "horizontalLayout_17", "horizontalLayout_18",
                         "horizontalLayout_19", "horizontalLayout_2", "horizontalLayout_20", "horizontalLayout_21",
                         "horizontalLayout_22", "horizontalLayout_23", "horizontalLayout_25",
                         "horizontalLayout_26", "horizontalLayout_27", "horizontalLayout_3", "horizontalLayout_4",
                         "horizontalLayout_5", "horizontalLayout_6", "horizontalLayout_7", "horizontalLayout_8",
                         "horizontalLayout_9"}},
        {"QLabel", {"lCheckConnectionResult", "lCurrentTime", "lDispNoteState", "lGateUrls", "lSplashScreenPlugin",
                    "lStyle", "label", "label_10", "label_11", "label_12", "label_13", "label_14", "label_15",
                    "label_16", "label_17", "label_18", "label_19", "label_2", "label_21", "label_22", "label_23",
                    "label_24", "label_25", "label_26", "label_27", "label_28", "label_29", "label_3", "label_30",
                    "label_31", "label_32", "label_33", "label_34", "label_35", "label_36", "label_37", "label_38",
                    "label_39", "label_4", "label_40", "label_41", "label_42", "label_43", "label_44", "label_45",
                    "label_46", "label_47", "label_48", "label_49", "label_5", "label_50", "label_51", "label_52",
                    "label_53", "label_54", "label_55", "label_56", "label_57", "label_58", "label_59", "label_6",
                    "label_60", "label_61", "label_62", "label_63", "label_64", "label_7", "label_70", "label_8",
                    "label_9", "lkkmAutoZReportHelp", "lkkmCurrentTime"}},
        {"QLineEdit", {"leAdminCombination", "leBigCharCount", "leCapiPrivateKey", "leCapiPublicKey",
                       "leCollectorName", "leCollectorPassword", "leCollectorPhone", "leCustomConnectionName",
                       "leDealerInfo", "leDealerInn", "leGateUrl", "leInitString", "leLogin", "leMD5PassPhrase",
                       "leManagerProne", "leModemLogin", "leModemPass", "leMonitoringUrl", "leOfficeAddress",
                       "leOnScreenInfo", "lePaperWidth", "lePassword", "lePaySystemLogo", "lePaySystemName",
                       "lePhoneNumber", "lePointAddress", "lePointId", "leProxyHost", "leProxyLogin",
                       "leProxyPassword", "leProxyPort", "leSenderEmail", "leSmallCharCount", "leTPIN",
                       "leUpdaterFileName", "leUpdaterUrl"}},
        {"QListWidget", {"lwCollectors", "lwFavProviders", "lwGateUrls", "lwKeyboardLayouts"}},
        {"QPushButton", {"bAddCollector", "bCheckConnection", "bCollectorApplyChange", "bCollectorCancelChange",
                         "bCollectorShowPwd", "bDispenseBanknote", "bDispenseFromCassette", "bEditCollector",
                         "bGateUrlsApply", "bGateUrlsEdit", "bPurge", "bRemoveCollector", "bSetCassetteNominal",
                         "bTestDispense", "pbBack", "pbBigCharsDefault", "pbBillDisable", "pbBillEnable",
                         "pbCustomPrinterSettings", "pbNext", "pbSmallCharsDefault"}},
        {"QScrollArea", {"saAvalilableNominals"}},
        {"QStackedWidget", {"dispenserActions", "swGateUrls"}},
        {"QTabWidget", {"tbSettings", "twDevices", "twGeneralAddon"}},
        {"QTextEdit", {"teBillLog"}},
        {"QTimeEdit", {"teAutoZReport"}},
        {"QToolButton", {"bFavPrvDown", "bFavPrvUp", "bGateUrlAdd", "bGateUrlDel", "bGateUrlDown", "bGateUrlUp",
                         "bMinusTime", "bOpenPaySystemLogo", "bOpenPrivateKey", "bOpenPublicKey", "bPlusTime"}},
        {"QVBoxLayout", {"verticalLayout", "verticalLayout_10", "verticalLayout_11", "verticalLayout_12",
                         "verticalLayout_13", "verticalLayout_14", "verticalLayout_15", "verticalLayout_16",
                         "verticalLayout_17", "verticalLayout_18", "verticalLayout_19", "verticalLayout_2",
                         "verticalLayout_22", "verticalLayout_23", "verticalLayout_24", "verticalLayout_25",
                         "verticalLayout_26", "verticalLayout_27", "verticalLayout_28", "verticalLayout_29",
                         "verticalLayout_3", "verticalLayout_30", "verticalLayout_4", "verticalLayout_5",
                         "verticalLayout_6", "verticalLayout_7", "verticalLayout_8", "verticalLayout_9"}},
        {"QWidget", {"pGateUrlsEdit", "pGateUrlsResult", "pageDispenser", "pageRecycler",
                     "tabDispenser", "tabPrinter", "tabTestBillValidator", "tab_3", "tbAccess", "tbAuth",
                     "tbConnection", "tbCustom", "tbDevices", "tbInfo", "tbKKM", "tbKeyboardLang", "tbNominals",
                     "tbPath", "tbPlugins", "tbTOPProviders", "wAccess", "wAdminCombination", "wAuth", "wAuth_2",
                     "wAvaibleInspector", "wAvailableNominals", "wButtons", "wCollectorButtons",
                     "wCollectorButtons_2", "wCollectorPassword", "wConnection", "wConnection_2", "wConnection_3",
                     "wConnection_4", "wConnection_5", "wDevices", "wDevices_2", "wDevices_4", "wDevices_6",
                     "wGeneral", "wGeneral_2", "wGeneral_3", "wGeneral_4", "wInfo", "wInputCollector", "wKeyboard",
                     "wKeyboardWrapper", "wPath", "wPath_2", "wPath_3", "wPath_4", "wPath_5", "wPath_6", "wPath_7",
                     "wPlugins", "widget", "widget_2", "widget_3", "wkkmAutoZReport"}},
    };
    // Flattens the table into one row per object. The class name is the key of the group, so a new
    // widget is added to the list of its class.
    for (const auto& group : objects)
        for (const QString& name : group.second)
            QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(group.first);
}

void TestShowcaseSettings::treeAfterBuilding()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    // The search covers the whole tree below the form and asks for a plain QObject, because
    // layouts are in the table as well as widgets.
    QObject* object = m_form->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    // className gives the exact class, not a base class. A QWidget page turned into a QFrame would
    // fail here although casts to QWidget still work.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), cls);
}

void TestShowcaseSettings::firstPagesMasksAndSpeeds()
{
    // Checks what init collected while this form was being built, and prints the messages on
    // failure.
    QVERIFY2(sheetWarnings.isEmpty(), qPrintable(sheetWarnings.join('\n')));
    // Every image the sheet names is one of the editor's resources.
    const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
    int images = 0;
    // The pattern takes unquoted resource paths up to the closing bracket: from url(:/a.png) it
    // captures ":/a.png". The counter goes up once per occurrence, so an image named twice counts
    // twice.
    for (auto m = url.globalMatch(m_form->styleSheet()); m.hasNext(); ++images) {
        const QString file = m.next().captured(1);
        // A QImage is null both when the resource is missing and when its format cannot be
        // decoded, so this covers either case.
        QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    }
    // Without the count, a sheet in which the pattern finds nothing would pass the loop unnoticed.
    // The number has to be changed along with the images in the sheet.
    QCOMPARE(images, 5);
    QCOMPARE(m_form->objectName(), QStringLiteral("SettingsForm"));
    // The following lines pin the pages a new form opens on. The current page is saved in a
    // designer form, so editing it on another tab can change these.
    QCOMPARE(ui->tbSettings->currentIndex(), 0);
    QCOMPARE(ui->twGeneralAddon->currentWidget(), ui->tbKKM);
    QCOMPARE(ui->twDevices->currentWidget(), ui->tabDispenser);
    QCOMPARE(ui->dispenserActions->currentWidget(), ui->pageDispenser);
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsResult);
    // No list has been set yet, so no row is current. After setCollectorList the current row is 0,
    // as collectorRowsAndRemoval shows.
    QCOMPARE(ui->lwCollectors->currentRow(), -1);
    QCOMPARE(ui->teAutoZReport->time(), QTime(0, 0));
    QVERIFY(!ui->bCollectorShowPwd->isChecked() && ui->bCollectorShowPwd->isCheckable());

    // These six fields hold secrets and start masked. The phone field below is the counter-example
    // from the collector editor.
    for (QLineEdit* masked : {ui->lePassword, ui->leMD5PassPhrase, ui->leModemPass, ui->leProxyPassword,
                              ui->leAdminCombination, ui->leCollectorPassword})
        QVERIFY2(masked->echoMode() == QLineEdit::Password, qPrintable(masked->objectName()));
    QCOMPARE(ui->leCollectorPhone->echoMode(), QLineEdit::Normal);
    // Without a focus policy these widgets cannot take the focus from a text field when touched,
    // which the on-screen keyboard depends on. The end of this test tries it with pbBack.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->tbSettings, ui->pbBack, ui->pbNext, ui->cbEnableSounds,
                                                      ui->cbCollectorIsAdmin, ui->cbUseModem, ui->lwKeyboardLayouts})
        QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    QCOMPARE(ui->cbDebugLog->focusPolicy(), Qt::StrongFocus);

    // The focus chain runs as laid out.
    const QList<QWidget*> chain = {ui->cbLanguages, ui->cbCurrency, ui->cbStyle, ui->teAutoZReport, ui->bPlusTime,
                                   ui->leAdminCombination};
    // Six widgets give five neighbouring pairs. Since nextField passes over widgets without focus,
    // a NoFocus check box may sit between two of them without breaking the order.
    for (int i = 0; i + 1 < chain.size(); ++i)
        QVERIFY2(nextField(chain.at(i)) == chain.at(i + 1), qPrintable(chain.at(i)->objectName() + " -> " + nextField(chain.at(i))->objectName()));
    QCOMPARE(nextField(ui->leOnScreenInfo), ui->leSenderEmail);

    const QStringList speeds = {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"};
    // Round 0 sees the list as built, rounds 1 and 2 see it after one and two retranslations.
    // Entries that were appended again, lost or translated would show up in the comparison.
    for (int round = 0; round < 3; ++round) {
        QStringList shown;
        for (int i = 0; i < ui->cbPrinterPortSpeed->count(); ++i)
            shown << ui->cbPrinterPortSpeed->itemText(i);
        QCOMPARE(shown, speeds);
        m_form->updateTranslation();
    }
    // By now updateTranslation has run three times, so these lines also show that it leaves the
    // selection in both boxes at the first entry.
    QCOMPARE(ui->cbLanguages->currentIndex(), 0);
    QCOMPARE(ui->cbCurrency->currentIndex(), 0);
    // Tabs are addressed by position here and in screenshots, so moving the paths page needs a
    // change in both.
    QCOMPARE(ui->tbSettings->tabText(6), QStringLiteral("Paths"));
    QCOMPARE(ui->bDispenseBanknote->text(), QStringLiteral("Dispense\n 1 banknote"));

    // A touch on a button without focus leaves the keyboard's target alone.
    m_form->show();
    // QApplication::focusWidget reports a widget just for the active window, so the form has to be
    // exposed and activated before any focus can be compared.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    ui->tbSettings->setCurrentWidget(ui->tbAuth);
    ui->leLogin->setFocus();
    // Activation may arrive through the event loop, so this retries for a while where a plain
    // comparison could come too early.
    QTRY_COMPARE(QApplication::focusWidget(), ui->leLogin);
    QTest::mouseClick(ui->pbBack, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui->leLogin);
}

void TestShowcaseSettings::screenshots()
{
    // Unset gives an empty string. No files are written then, but the pages are still rendered and
    // checked.
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    m_form->setSettings(":/keyboard.ini");
    // Ids 0 and -1 fill the two built-in rows, which puts "Ann" in row 2. The access_editor shot
    // selects that row by number.
    m_form->setCollectorList({collector(0, "admin", true), collector(-1, "collector"), collector(5, "Ann")});
    // Typed in before any shot, so both password fields have content to mask. The collector field
    // is later overwritten when the editor opens on "Ann".
    ui->leCollectorPassword->setText("secret");
    ui->lePassword->setText("secret");
    // The size is fixed because the pixel positions tested below, and the expected image size, are
    // given for 1280 by 1024.
    m_form->resize(1280, 1024);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    struct Shot
    {
        const char* name;
        QWidget* page;
        QTabWidget* sub;
        QWidget* subPage;
        // The stacked pages and the collector editor, shown by the screen logic.
        std::function<void()> prepare;
    };
    // Returns a function that switches the stack later. The inner lambda copies both pointers, as
    // the parameters are gone by the time a shot calls it.
    auto stack = [](QStackedWidget* stack, QWidget* page) { return [=] { stack->setCurrentWidget(page); }; };
    // Entries that leave out the last member get an empty std::function, which the loop tests
    // before calling. With 17 shots and three languages, 51 images are rendered.
    const QList<Shot> shots = {
        {"general_keyboard", ui->tbCustom, ui->twGeneralAddon, ui->tbKeyboardLang},
        {"general_nominals", ui->tbCustom, ui->twGeneralAddon, ui->tbNominals},
        {"general_top", ui->tbCustom, ui->twGeneralAddon, ui->tbTOPProviders},
        {"general_kkm", ui->tbCustom, ui->twGeneralAddon, ui->tbKKM},
        {"access", ui->tbAccess, nullptr, nullptr},
        {"access_editor", ui->tbAccess, nullptr, nullptr,
         [this] {
             // Selecting comes before the click because the editor opens on the current row.
             ui->lwCollectors->setCurrentRow(2);
             ui->bEditCollector->click();
         }},
        {"auth", ui->tbAuth, nullptr, nullptr},
        {"devices_dispenser", ui->tbDevices, ui->twDevices, ui->tabDispenser},
        {"devices_recycler", ui->tbDevices, ui->twDevices, ui->tabDispenser,
         stack(ui->dispenserActions, ui->pageRecycler)},
        {"devices_bill", ui->tbDevices, ui->twDevices, ui->tabTestBillValidator},
        {"devices_printer", ui->tbDevices, ui->twDevices, ui->tabPrinter},
        {"devices_other", ui->tbDevices, ui->twDevices, ui->tab_3},
        {"plugins", ui->tbPlugins, nullptr, nullptr},
        {"connection", ui->tbConnection, nullptr, nullptr},
        {"paths", ui->tbPath, nullptr, nullptr, stack(ui->swGateUrls, ui->pGateUrlsResult)},
        {"paths_gateurls_edit", ui->tbPath, nullptr, nullptr, stack(ui->swGateUrls, ui->pGateUrlsEdit)},
        {"info", ui->tbInfo, nullptr, nullptr}};
    // The page titles in each language, and a text set at run time.
    const QList<QStringList> languages = {{"en", "Paths", "Current date:"},
                                          {"ru", QString::fromUtf8("Пути"), QString::fromUtf8("Текущая дата:")},
                                          {"pt", "Caminhos", "Data atual:"}};
    Translator translator;
    for (const QStringList& language : languages) {
        // The language is switched first and the form told afterwards, since updateTranslation is
        // what makes it pick up the new texts. The time follows so that the clock label is written
        // in the same language.
        translator.setLanguage(language.at(0));
        m_form->updateTranslation();
        m_form->updateTime(QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));
        QCOMPARE(ui->tbSettings->tabText(6), language.at(1));
        QVERIFY2(ui->lCurrentTime->text().startsWith(language.at(2)), qPrintable(ui->lCurrentTime->text()));
        // Index 8 is the last of the nine speeds. It still has to be there, and unchanged, after
        // each language switch.
        QCOMPARE(ui->cbPrinterPortSpeed->itemText(8), QStringLiteral("115200"));
        for (const Shot& s : shots) {
            // The outer tab is chosen first, then the inner one if the shot has any.
            ui->tbSettings->setCurrentWidget(s.page);
            if (s.sub)
                s.sub->setCurrentWidget(s.subPage);
            // Undoes what an earlier shot may have left behind: the recycler page and the open
            // collector editor. Without it, "access" in the second language would show the editor
            // opened by "access_editor" in the first. The gate address stack needs no reset, as
            // both shots of that page set it themselves.
            ui->dispenserActions->setCurrentWidget(ui->pageDispenser);
            m_form->on_bCollectorCancelChange_clicked();
            if (s.prepare)
                s.prepare();
            const QImage image = m_form->grab().toImage();
            if (!folder.isEmpty()) {
                QDir().mkpath(folder);
                // For example, the "auth" page in Russian is saved as settings_auth_ru.png.
                image.save(folder + QStringLiteral("/settings_%1_%2.png").arg(QLatin1String(s.name), language.at(0)));
            }
            // grab works in device pixels, so this holds for a display scale of 1.
            QCOMPARE(image.size(), QSize(1280, 1024));
            // The red band above a white page.
            QCOMPARE(image.pixelColor(640, 3), QColor("#E8291A"));
            // The white point is tested for English and for shots without a prepare step, as the
            // prepared ones show other contents. Something placed at 640, 400 on one of the
            // remaining pages would fail it.
            if (language.at(0) == "en" && !s.prepare)
                QVERIFY2(image.pixelColor(640, 400) == QColor(Qt::white), s.name);
        }
    }
    // Other tests compare English texts, such as the question about deleting a collector, so the
    // language is put back.
    translator.setLanguage("en");
    // The masks stay on screen: the editor shot shows the loaded password masked.
    QCOMPARE(ui->leCollectorPassword->text(), QStringLiteral("Ann-pw"));
    // "Ann-pw" has six characters, so the shown text must be its first character six times over.
    // "secret" is equally long, which is why the second field can be compared with the same mask.
    QCOMPARE(ui->leCollectorPassword->displayText(), QString(6, ui->leCollectorPassword->displayText().at(0)));
    QVERIFY(!ui->leCollectorPassword->displayText().contains("Ann"));
    QCOMPARE(ui->lePassword->displayText(), QString(6, ui->leCollectorPassword->displayText().at(0)));
}

void TestShowcaseSettings::adminHelperEnablesDeviceTabs_data()
{
    QTest::addColumn<bool>("money");
    QTest::addColumn<bool>("dispenser");
    QTest::addColumn<int>("cassettes");
    QTest::addColumn<bool>("billTab");
    QTest::addColumn<bool>("dispenserTab");
    // How many times the form may ask for the number of cassettes.
    QTest::addColumn<int>("asked");
    // Two cassettes are set, yet the count must not be asked for, because the dispenser itself is
    // invalid.
    QTest::newRow("none") << false << false << 2 << false << false << 0;
    QTest::newRow("money") << true << false << 0 << true << false << 0;
    // A valid dispenser is not enough: the count is asked once, comes back as 0, and the tab stays
    // disabled.
    QTest::newRow("dispenser without cassettes") << false << true << 0 << false << false << 1;
    QTest::newRow("dispenser") << false << true << 2 << false << true << 1;
}

void TestShowcaseSettings::adminHelperEnablesDeviceTabs()
{
    QFETCH(bool, money);
    QFETCH(bool, dispenser);
    QFETCH(int, cassettes);
    // A second helper, prepared before it is handed over, because setAdminHelper reads the device
    // answers during the call.
    Helper helper;
    helper.moneyValid = money;
    helper.dispenserValid = dispenser;
    helper.cassettes = cassettes;
    m_form->setAdminHelper(&helper);
    // QTEST compares with the value of the named column in the current row.
    QTEST(ui->tabTestBillValidator->isEnabled(), "billTab");
    QTEST(ui->tabDispenser->isEnabled(), "dispenserTab");
    QTEST(helper.countAsked, "asked");
    // With a valid acceptor the page offers enabling first, and disabling is not available yet.
    if (money)
        QVERIFY(ui->pbBillEnable->isEnabled() && !ui->pbBillDisable->isEnabled());
    // The local helper ends with this function, so the form is pointed back to the one that lives
    // until cleanup.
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
    // The key goes to the widget with the focus, so the wait above must succeed first. The field
    // is still empty on return and fills once the event loop runs, in the order of the clicks.
    m_form->onKeyClicked("x");
    QCOMPARE(ui->leDealerInfo->text(), QString());   // posted, not sent
    m_form->onKeyClicked("y");
    QTRY_COMPARE(ui->leDealerInfo->text(), QStringLiteral("xy"));
    // An action key releases Shift at once, while its effect on the text is again delayed: "xy"
    // becomes "x".
    m_form->keyboard()->setShift(true);
    m_form->onActionButtonClicked(AbstractKeyboard::Backspace);
    QVERIFY(!m_form->keyboard()->isShift());
    QTRY_COMPARE(ui->leDealerInfo->text(), QStringLiteral("x"));

    // The Z-report frame follows its check box and takes the focus.
    ui->tbSettings->setCurrentWidget(ui->tbCustom);
    ui->cb_kkmAutoZReport->setChecked(true);
    QVERIFY(ui->wkkmAutoZReport->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), ui->teAutoZReport);
    // The plus and minus buttons step the current section, so starting on the hours is what makes
    // one click worth a full hour.
    QCOMPARE(ui->teAutoZReport->currentSection(), QDateTimeEdit::HourSection);
    ui->bPlusTime->click();
    QCOMPARE(ui->teAutoZReport->time(), QTime(1, 0));
    // The first click goes from 01:00 back to 00:00, the second has to leave it there.
    ui->bMinusTime->click();
    ui->bMinusTime->click();
    QCOMPARE(ui->teAutoZReport->time(), QTime(0, 0));   // no wrapping below 00:00
    ui->cb_kkmAutoZReport->setChecked(false);
    QVERIFY(ui->wkkmAutoZReport->isHidden());

    const QDateTime now(QDate(2026, 5, 4), QTime(13, 7, 9));
    // The fixed moment has one-digit day, month, minute and second, so missing leading zeros would
    // show in both labels.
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
    // Neither built-in id, 0 or -1, is in this list. Their two rows appear all the same, with
    // empty names and the id -2, ahead of the others. The prefix is (A) for an administrator and
    // (E) for anyone else.
    m_form->setCollectorList({collector(7, "Bob"), collector(8, "Eve", true)});
    QCOMPARE(rows(ui->lwCollectors), QStringList({"(E) ", "(E) ", "(E) Bob", "(A) Eve"}));
    QCOMPARE(ui->lwCollectors->item(0)->data(Qt::UserRole).toInt(), -2);
    QCOMPARE(ui->lwCollectors->item(3)->data(Qt::UserRole).toInt(), 8);
    // An unknown id is answered with a record whose id is -2, so callers can tell a miss without a
    // separate flag.
    QCOMPARE(m_form->collectorById(99).id, -2);

    // Given in the order 7, -1, 0 but shown as 0, -1, 7: the administrator and the built-in
    // collector have fixed places, and the rest follow.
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
    // The slot is called directly because click does nothing on a disabled button. It shows that
    // the slot refuses built-in rows by itself. No answer is prepared here, so a question would
    // leave the call waiting.
    m_form->on_bRemoveCollector_clicked();
    QCOMPARE(ui->lwCollectors->count(), 3);
    ui->lwCollectors->setCurrentRow(2);
    QString asked;
    // Prepared before the slot runs, because the slot does not return until the box is closed.
    // Title and text are stored and compared afterwards.
    whenModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->windowTitle() + '|' + box->text();
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    m_form->on_bRemoveCollector_clicked();
    // The question quotes the row as displayed, prefix included, not the bare name.
    QCOMPARE(asked, QStringLiteral("Delete inspector|Are you sure you want to delete \"(E) Bob\"?"));
    QCOMPARE(ui->lwCollectors->count(), 3);
    QVERIFY(m_helper->removed.isEmpty());
    // The same row is still current after the refusal, so the second attempt needs no new
    // selection.
    whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    m_form->on_bRemoveCollector_clicked();
    QCOMPARE(rows(ui->lwCollectors), QStringList({"(A) adm", "(E) coll"}));
    // The removed row was the current one, and the selection goes back to the first.
    QCOMPARE(ui->lwCollectors->currentRow(), 0);
    // The helper is told the collector's id, 7, not its row, and told once: the refused attempt
    // added nothing.
    QCOMPARE(m_helper->removed, QList<int>{7});
    QCOMPARE(m_form->collectorById(7).id, -2);
}

void TestShowcaseSettings::collectorEditsReachTheHelper()
{
    m_form->setCollectorList({collector(0, "adm", true), collector(-1, "coll")});
    // Row 1 is the built-in collector with id -1. It cannot be removed, but it can be edited.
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
    // The prefix has changed from (E) to (A) because the administrator box was ticked before
    // applying.
    QCOMPARE(ui->lwCollectors->item(1)->text(), QStringLiteral("(A) Collector 2"));
    QVERIFY(ui->wInputCollector->isHidden() && ui->bAddCollector->isEnabled());

    // Adding starts empty and masked, and takes the store's id.
    ui->bAddCollector->click();
    // The previous edit ended with the password shown, so opening the editor has to reset the
    // button as well as the fields.
    QVERIFY(ui->leCollectorName->text().isEmpty() && !ui->bCollectorShowPwd->isChecked());
    QCOMPARE(ui->leCollectorPassword->echoMode(), QLineEdit::Password);
    ui->leCollectorName->setText("Nina");
    ui->leCollectorPassword->setText("1234");
    ui->bCollectorApplyChange->click();
    // The (E) also proves that the administrator box was cleared, since the edit before had left
    // it ticked.
    QCOMPARE(rows(ui->lwCollectors).last(), QStringLiteral("(E) Nina"));
    // The id 10 is handed out by the fake helper. The form has to store that one in the row and in
    // its own list, or later edits and removals would name the wrong collector.
    QCOMPARE(ui->lwCollectors->item(2)->data(Qt::UserRole).toInt(), 10);
    QCOMPARE(m_form->collectorById(10).password, QStringLiteral("1234"));

    ui->bAddCollector->click();
    ui->leCollectorName->setText("dropped");
    ui->bCollectorCancelChange->click();
    // Cancelling leaves the three rows and the single earlier addition as they were, so nothing
    // typed reached the list or the helper.
    QCOMPARE(ui->lwCollectors->count(), 3);
    QCOMPARE(m_helper->added.size(), 1);
}

void TestShowcaseSettings::refusedCollectorKeepsEditor()
{
    // An empty list still gives the two built-in rows, which is why a count of 2 below means that
    // nothing was added.
    m_form->setCollectorList({});
    // From here on the fake turns down changes to collectors.
    m_helper->acceptCollectors = false;
    ui->bAddCollector->click();
    ui->leCollectorName->setText("Nina");
    // The refusal is reported in a message box that blocks the click on Apply, so its answer has
    // to be ready beforehand.
    whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    ui->bCollectorApplyChange->click();
    QCOMPARE(ui->lwCollectors->count(), 2);
    // The editor stays open with the typed name, so the user can try again without entering it
    // anew. The form's own list has not taken the collector either.
    QVERIFY(!ui->wInputCollector->isHidden());
    QCOMPARE(ui->leCollectorName->text(), QStringLiteral("Nina"));
    QCOMPARE(m_form->collectorById(10).id, -2);
}

void TestShowcaseSettings::gateAddresses()
{
    m_form->setSettings(":/keyboard.ini");
    const QString fallback = SettingsHelpers::defaultGateUrl();
    // With no addresses stored, the list falls back to the single default one, and the read-only
    // page is shown.
    QCOMPARE(rows(ui->lwGateUrls), QStringList{fallback});
    // The label numbers the addresses from 1 and ends each with a line break, the last one
    // included.
    QCOMPARE(ui->lGateUrls->text(), "1) " + fallback + "<br/>");
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsResult);

    ui->bGateUrlsEdit->click();
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsEdit);
    ui->bGateUrlAdd->click();   // empty: nothing
    QCOMPARE(ui->lwGateUrls->count(), 1);
    // Both go to the end, giving default, b, c. The field is emptied after an addition, ready for
    // the next address.
    for (const char* url : {"https://b.example", "https://c.example"}) {
        ui->leGateUrl->setText(url);
        ui->bGateUrlAdd->click();
    }
    QVERIFY(ui->leGateUrl->text().isEmpty());
    ui->lwGateUrls->setCurrentRow(0);
    ui->bGateUrlUp->click();   // first row: stays
    // Moves the default address from row 0 to row 1 and b up to the top. Had the click on Up
    // before it wrapped around, the order would differ.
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
    // Returns the number of stored entries and enters the array. endArray has to follow, because
    // the store is shared and would otherwise keep reading below "gateUrls".
    QCOMPARE(store->beginReadArray("gateUrls"), 3);
    store->setArrayIndex(2);
    QCOMPARE(store->value("url").toString(), QStringLiteral("https://c.example"));
    // Stored priorities count from 0 while the label counts from 1, so the address shown as "3)"
    // has priority 2.
    QCOMPARE(store->value("priority").toInt(), 2);
    store->endArray();

    // Edit drops what was not applied.
    ui->bGateUrlsEdit->click();
    ui->lwGateUrls->setCurrentRow(0);
    ui->bGateUrlDel->click();
    // Entering edit mode loads the list again from what was applied, so the row deleted a moment
    // ago is back and there are three.
    ui->bGateUrlsEdit->click();
    QCOMPARE(ui->lwGateUrls->count(), 3);
}

void TestShowcaseSettings::connectionCheck()
{
    ui->bCheckConnection->click();
    QCOMPARE(m_helper->checks, 1);
    // The button stays disabled until a result arrives, which keeps a second check from starting
    // while one is running.
    QVERIFY(!ui->bCheckConnection->isEnabled());
    // The skin's wait animation runs until the result replaces it.
    QMovie* movie = ui->lCheckConnectionResult->movie();
    QVERIFY(movie && movie->isValid());
    QCOMPARE(movie->fileName(), QStringLiteral(":/wait.gif"));
    QCOMPARE(movie->state(), QMovie::Running);
    ui->bCheckConnection->click();   // disabled: no second check
    QCOMPARE(m_helper->checks, 1);
    // The test plays the part of the helper here and reports a failed check with its message.
    m_form->setResultCheckConnection(false, "No answer");
    QCOMPARE(ui->lCheckConnectionResult->text(), QStringLiteral("No answer"));
    // The animation has to be stopped explicitly as well as taken off the label, or it would keep
    // running unseen.
    QCOMPARE(movie->state(), QMovie::NotRunning);
    QVERIFY(!ui->lCheckConnectionResult->movie());
    QVERIFY(ui->bCheckConnection->isEnabled());
}

void TestShowcaseSettings::fileChoosers_data()
{
    // Each row presses one button. startText is put into startField beforehand, folder is where
    // the dialog should then open, and receiver is the field that gets the chosen file.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("startField");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("folder");   // "" the default folder
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("logo default") << "bOpenPaySystemLogo" << "lePaySystemLogo" << "" << "lePaySystemLogo" << ""
                                  << "Images (*.png *.jpg *.bmp)" << false;
    // The field already names a file, so the dialog opens in that file's folder. Cancelling must
    // leave the text as it was.
    QTest::newRow("logo named") << "bOpenPaySystemLogo" << "lePaySystemLogo" << "elsewhere/pic.png"
                                << "lePaySystemLogo" << "elsewhere" << "Images (*.png *.jpg *.bmp)" << true;
    QTest::newRow("private default") << "bOpenPrivateKey" << "leCapiPrivateKey" << "" << "leCapiPrivateKey" << ""
                                     << "Private key (*private.key)" << false;
    // The public key chooser starts from the folder of the private key, since the text is put into
    // the private field while the result goes into the public one.
    QTest::newRow("public from private") << "bOpenPublicKey" << "leCapiPrivateKey" << "elsewhere/a_private.key"
                                         << "leCapiPublicKey" << "elsewhere" << "Public key (*public.key)" << false;
    // The public key's own path does not decide the folder: although it names "elsewhere", the
    // dialog is expected in the default one because the private field is empty.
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
    // Both folders have to exist before the dialog opens, or it could not start in them.
    QDir().mkpath(defaultFolder);
    QDir().mkpath(m_root->filePath("elsewhere"));
    const QString expected = QDir::cleanPath(folder.isEmpty() ? defaultFolder : m_root->filePath(folder));
    // The name has to fit the filter of the row: "c_public.key" matches *public.key, "chosen.png"
    // matches *.png.
    const QString chosenName = logo ? "chosen.png" : (receiver == "leCapiPublicKey" ? "c_public.key" : "c_private.key");
    // Opening for writing creates an empty file, so the dialog has an existing one to select. The
    // temporary QFile closes it at once.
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
    // Capturing by reference works because click below returns after the dialog has closed, while
    // these locals are still alive.
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        seenFolder = QDir::cleanPath(dialog->directory().absolutePath());
        seenFilters = dialog->nameFilters();
        if (cancel) {
            dialog->reject();
        } else {
            dialog->selectFile(QDir(expected).filePath(chosenName));
            // accept is protected in QFileDialog, so it is called by name through the meta-object,
            // just as the Open button would end the dialog.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    m_form->findChild<QToolButton*>(button)->click();
    // Restored before the comparisons, because a failing one returns from the function at once and
    // would leave later tests in a temporary folder.
    QDir::setCurrent(cwd);
    QCOMPARE(seenFolder, expected);
    QCOMPARE(seenFilters, QStringList{filter});
    if (cancel)
        QCOMPARE(into->text(), before);
    else
        QCOMPARE(QDir::cleanPath(into->text()), QDir(expected).filePath(chosenName));
}

// Written out in place of a QTEST macro so that the attribute below can be set before any test
// opens a dialog.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own dialog, which a test can drive.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TestShowcaseSettings test;
    // Returns the number of failed tests, so 0 tells the test runner that everything passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
