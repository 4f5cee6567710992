// The skin: choosing and loading the forms plug-in, wiring its screens, the
// attract screen, adverts, the second screen and the information texts.

#include "tarvik.h"

#include "adminka.h"
#include "advertbridge.h"
#include "devices.h"
#include "localwebpage.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbadv.h>
#include <dbinterfaces/abstractdbhw.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsplashscreen.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>
#include <interface/fullscreen.h>
#include <moduleloader/moduleloader.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QWindow>

using namespace TarvikConst;

namespace {

bool pluginFileExists(const QString& file)
{
    return !file.isEmpty() && QFileInfo::exists(ModuleLoader::toDiskName(file));
}

// The size a skin is drawn for: that of its fixed-size main window; empty
// for a skin that lays itself out to any size.
QSize drawnSize(const AbstractForms* forms)
{
    const QWidget* main = forms->mainForm;
    if (!main || main->minimumSize() != main->maximumSize() || main->minimumSize().isEmpty())
        return QSize();
    return main->minimumSize();
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The folders the kiosk's own web pages come from.
QStringList pageFolders()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    return {paths->sharedPath(), paths->advertPath()};
}

} // namespace

// Plug-in names from the settings are bare file names: nothing that could
// lead to another folder.
bool Tarvik::isPluginName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

QString Tarvik::formsPluginFile(const QString& name) const
{
    if (!isPluginName(name))
        return QString();
    return ApplicationPaths::getInstance()->pluginPath() + QLatin1String(FormsFolder) + Settings::getPluginFileName(name);
}

bool Tarvik::loadForms()
{
    log(QStringLiteral("Load forms..."));
    if (!loadFormsPlugin()) {
        addEvent(EventFormPluginNotLoaded, QStringLiteral("Form plugin not loaded"));
        return false;
    }
    loadSplashScreenPlugin();
    log(QStringLiteral("Done."));

    const QString second = Settings::instance()->getValue<Setting::uri>(Setting::uri::secondScreenAdvert).toString();
    const QString secondPath = second.isEmpty() ? QString() : ApplicationPaths::getInstance()->advertPath() + second;
    if (screenGeometries().size() > 1 && !secondPath.isEmpty()) {
        log(QStringLiteral("Init second advert webView"));
        initSecondScreenAdvert();
        log(QStringLiteral("Show advert in second screen: '") + secondPath + QLatin1Char('\''));
        showSecondScreenAdvert(secondPath);
    }

    createPaymentInfo();

    const QString logo = ApplicationPaths::getInstance()->logoPaySystemPath();
    if (forms->wgtMainForm)
        forms->wgtMainForm->setLogo(logo);
    if (forms->adminPassForm)
        forms->adminPassForm->setLogo(logo);
    if (forms->adminForm)
        forms->adminForm->setLogo(logo);
    connect(forms, &AbstractForms::languageChanged, this, &Tarvik::onLanguageChanged, Qt::UniqueConnection);
    log(QStringLiteral("Done."));
    return true;
}

bool Tarvik::loadFormsPlugin()
{
    log(QStringLiteral("\tCreating forms..."));
    Settings* s = Settings::instance();
    const QString skin = s->getValue<Setting::general>(Setting::general::skin).toString();
    QString sizeName = QStringLiteral("q%1x%2").arg(s->getValue<Setting::general>(Setting::general::screenWidth).toString(),
                                                    s->getValue<Setting::general>(Setting::general::screenHeight).toString());
    QString part, style, chosen;
    if (pluginFileExists(formsPluginFile(skin))) {
        chosen = formsPluginFile(skin);
    } else {
        const QStringList pieces = skin.split(QLatin1Char('_'));
        if (pieces.size() >= 2) {
            part = pieces.at(0);
            style = pieces.at(1);
        } else {
            part = QLatin1String(DefaultSkinPart);
            const QDir resources(ApplicationPaths::getInstance()->pluginPath() + QLatin1String(SkinResourceFolder));
            if (isPluginName(skin)
                && !resources.entryList({QStringLiteral("*_default_") + skin + QStringLiteral(".rcc")}, QDir::Files,
                                        QDir::NoSort)
                        .isEmpty())
                style = skin;
        }
        if (part == QLatin1String(DefaultSkinPart)) {
            if (pluginFileExists(formsPluginFile(sizeName))) {
                chosen = formsPluginFile(sizeName);
            } else {
                sizeName = QLatin1String(FallbackSkin);
                chosen = formsPluginFile(sizeName);
            }
        } else if (pluginFileExists(formsPluginFile(part))) {
            chosen = formsPluginFile(part);
        }
    }
    // The installer looks for the setting, not for the plug-in's name.
    const QString setting = QStringLiteral("\tSetting ") + Settings::keyPath<Setting::general>(Setting::general::skin)
                            + QStringLiteral(" \"") + skin + QStringLiteral("\" ");
    if (chosen.isEmpty()) {
        log(QStringLiteral("\tPlugin load error: plugin ") + skin + QStringLiteral(" not found"));
        log(setting + QStringLiteral("names no skin: no forms plug-in \"") + part + QStringLiteral("\" in ")
            + ApplicationPaths::getInstance()->pluginPath() + QLatin1String(FormsFolder));
        return false;
    }

    log(QStringLiteral("\t\tLoaded."));
    log(QStringLiteral("\t\tCreating interface instance...."));
    ModuleLoader* loader = ModuleLoader::instance();
    forms = qobject_cast<AbstractForms*>(loader->rootObject(loader->loadPluginFile(chosen)));
    if (!forms) {
        log(QStringLiteral("\tInstance error!"));
        log(setting + QStringLiteral("gives the forms plug-in ") + chosen + QStringLiteral(", which does not load"));
        loader->unloadPlugin(chosen);
        return false;
    }
    formsFile = chosen;
    log(QStringLiteral("\t\tInstance created!"));
    translator.updateTranslate();
    forms->init();
    // The language was set before the skin's catalogues were there: screens the
    // plug-in made on loading, or kept from an earlier load, show it too.
    forms->updateTranslation();
    // At another size its keys and buttons fall off the screen or leave part of it bare.
    const QSize wanted(s->getValue<Setting::general>(Setting::general::screenWidth).toInt(),
                       s->getValue<Setting::general>(Setting::general::screenHeight).toInt());
    const QSize drawn = drawnSize(forms);
    if (drawn.isValid() && drawn != wanted)
        log(QStringLiteral("Warning: skin '%1' has no layout for %2; its screens are drawn for %3")
                .arg(skin, sizeText(wanted), sizeText(drawn)));

    // The style names a file of its own: a bare name as well.
    skinResourceFile.clear();
    if (!style.isEmpty() && isPluginName(style)) {
        const QString resource = ApplicationPaths::getInstance()->pluginPath() + QLatin1String(SkinResourceFolder)
            + sizeName + QLatin1Char('_') + part + QLatin1Char('_') + style + QStringLiteral(".rcc");
        if (QFileInfo::exists(resource)) {
            skinResourceFile = QFileInfo(resource).absoluteFilePath();
            // A damaged file leaves the skin's built-in look.
            if (!forms->setSkin(skinResourceFile)) {
                log(QStringLiteral("\tSkin resource file refused: ") + skinResourceFile);
                skinResourceFile.clear();
            }
        }
    }
    log(QStringLiteral("\t\tPlugin converted!"));
    log(QStringLiteral("\tPlugin loaded."));

    wireScreens(Adminka::keyboardLanguages());
    return true;
}

void Tarvik::wireScreens(const QStringList& languages)
{
    Settings* s = Settings::instance();
    if (forms->wgtPaymentText)
        forms->wgtPaymentText->setKeyboards(QLatin1String(KeyboardFile), languages);
    if (forms->wgtMainForm)
        forms->wgtMainForm->setAdvertPath(ApplicationPaths::getInstance()->advertPath()
                                          + s->getValue<Setting::uri>(Setting::uri::advertPage).toString());
    if (forms->wgtTarvik)
        forms->wgtTarvik->setCurrencyId(currencyId);
    updateCollectorsInfo();
    if (forms->noWorkForm)
        forms->noWorkForm->setAdminCombination(s->getValue<Setting::general>(Setting::general::adminCombination).toString());
    if (forms->providerSearchForm)
        forms->providerSearchForm->setKeyboards(QLatin1String(KeyboardFile), languages);

    const auto toMain = &Tarvik::checkWorkStateAndGoToMainForm;
    const auto toAdmin = QOverload<QString>::of(&Tarvik::onNeedGoToAdminPass);
    if (AbstractWgtSelect* w = forms->wgtSelect) {
        connect(w, &AbstractWgtSelect::providerSelected, this, &Tarvik::onProviderSelected);
        connect(w, &AbstractWgtSelect::groupSelected, this, &Tarvik::onGroupSelected);
        connect(w, &AbstractWgtSelect::paymentInfoClicked, this, &Tarvik::onPaymentInfoClicked);
        connect(w, &AbstractWgtSelect::terminalInfoClicked, this, &Tarvik::onTerminalInfoClicked);
        connect(w, &AbstractWgtSelect::searchProviderClicked, this, &Tarvik::onSearchProviderClicked);
        connect(w, &AbstractWgtSelect::resetFormTimeout, this, &Tarvik::resetFormTimeout);
    }
    if (AbstractWgtProviderGroup* w = forms->wgtProviderGroup) {
        connect(w, &AbstractWgtProviderGroup::providerSelected, this, &Tarvik::onProviderSelected);
        connect(w, &AbstractWgtProviderGroup::groupSelected2, this, &Tarvik::onGroupSelected2);
        connect(w, &AbstractWgtProviderGroup::backClicked, this, &Tarvik::goToPrevStep);
        connect(w, &AbstractWgtProviderGroup::backToMainClicked, this, toMain);
        connect(w, &AbstractWgtProviderGroup::resetFormTimeout, this, &Tarvik::resetFormTimeout);
        connect(w, &AbstractWgtProviderGroup::searchProviderClicked, this, &Tarvik::onSearchProviderClicked);
    }
    if (AbstractWgtPaymentNumber* w = forms->wgtPaymentNumber) {
        connect(w, &AbstractWgtPaymentNumber::resetFormTimeout, this, &Tarvik::resetFormTimeout);
        connect(w, &AbstractWgtPaymentNumber::needGoToAdmin, this, toAdmin);
    }
    if (AbstractWgtPaymentText* w = forms->wgtPaymentText)
        connect(w, &AbstractWgtPaymentText::resetFormTimeout, this, &Tarvik::resetFormTimeout);
    if (AbstractNoWorkForm* w = forms->noWorkForm)
        connect(w, &AbstractNoWorkForm::needGoToAdmin, this, toAdmin);
    if (AbstractWgtComplete* w = forms->wgtComplete)
        connect(w, &AbstractWgtComplete::backToMainClicked, this, toMain);
    if (AbstractProviderSearchForm* w = forms->providerSearchForm) {
        connect(w, &AbstractProviderSearchForm::backClicked, this, &Tarvik::goToPrevStep);
        connect(w, &AbstractProviderSearchForm::backToMainClicked, this, toMain);
        connect(w, &AbstractProviderSearchForm::resetFormTimeout, this, &Tarvik::resetFormTimeout);
        connect(w, &AbstractProviderSearchForm::providerSelected, this, &Tarvik::onProviderSelected);
    }
    if (AbstractWgtPostCheck* w = forms->wgtPostCheck)
        connect(w, &AbstractWgtPostCheck::resetFormTimeout, this, &Tarvik::resetFormTimeout);
    if (AbstractWgtOffer* w = forms->wgtOffer)
        connect(w, &AbstractWgtOffer::resetFormTimeout, this, &Tarvik::resetFormTimeout);
    if (AbstractWgtTarvik* w = forms->wgtTarvik)
        connect(w, &AbstractWgtTarvik::resetFormTimeout, this, &Tarvik::resetFormTimeout);

    infoWidget = forms->createWgtPostCheck();
    if (infoWidget)
        connect(infoWidget, &AbstractWgtPostCheck::toMainMenuClicked, this, toMain);
}

// --- attract screen ----------------------------------------------------------

bool Tarvik::loadSplashScreenPlugin()
{
    log(QStringLiteral("\tLoading splash screen plugin."));
    const QString file = Settings::instance()->getValue<Setting::plugins>(Setting::plugins::splashScreen).toString();
    log(QStringLiteral("\t\tLoading plugin: ") + file);
    log(QStringLiteral("\t\tCreating splash screen instance...."));
    ModuleLoader* loader = ModuleLoader::instance();
    // The same rule as for the device plug-ins; an empty setting means none.
    const QString path = Devices::pluginFileFromSetting(file);
    splash = path.isEmpty() ? nullptr
                            : qobject_cast<AbstractSplashScreen*>(loader->rootObject(loader->loadPluginFile(path)));
    if (!splash) {
        log(QStringLiteral("\tInstance error!"));
        if (!path.isEmpty())
            loader->unloadPlugin(path);
        return false;
    }
    log(QStringLiteral("\t\tPlugin loaded and Instance created!"));
    connect(splash, &AbstractSplashScreen::gotoMain, this, &Tarvik::goToSelectProviderForm);
    connect(splash, &AbstractSplashScreen::gotoTerminalInfo, this, &Tarvik::onTerminalInfoClicked);
    connect(splash, &AbstractSplashScreen::gotoEnterAdminPasswordForm, this,
            QOverload<QString>::of(&Tarvik::onNeedGoToAdminPass));
    connect(splash, &AbstractSplashScreen::gotoSearchProviderForms, this, &Tarvik::onSearchProviderClicked);
    connect(splash, &AbstractSplashScreen::selectProvider, this, &Tarvik::onSelectProviderInSplashScreen);
    connect(splash, &AbstractSplashScreen::selectGroup, this, &Tarvik::onSelectGroupInSplashScreen);
    connect(splash, &AbstractSplashScreen::selectAdvert, this, &Tarvik::onSelectAdvert);
    connect(splash, &AbstractSplashScreen::toLog, this, &Tarvik::onLogMessage);
    log(QStringLiteral("\tPlugin converted!"));
    translator.updateTranslate();
    splash->setContext(dbObject, forms, sessionVars);
    splash->init();
    return true;
}

// --- adverts -----------------------------------------------------------------

// A page of the kiosk's own: a relative path lies under the shared folder.
bool Tarvik::showAdvertPage(const QString& path)
{
    if (!forms || !forms->wgtAdvertForm)
        return false;
    const QString file = QDir::isAbsolutePath(path) ? path : ApplicationPaths::getInstance()->sharedPath() + path;
    const QString allowed = LocalWebPage::allowedFile(QUrl::fromLocalFile(file), pageFolders());
    if (allowed.isEmpty()) {
        log(QStringLiteral("Advert page refused: '") + path + QLatin1Char('\''));
        return false;
    }
    // Each page gets a bridge of its own: one the last page deleted is gone.
    delete m_advertBridge.data();
    m_advertBridge = new AdvertBridge(this, this);
    forms->wgtAdvertForm->setJavaScriptObject(m_advertBridge);
    forms->wgtAdvertForm->showPage(allowed);
    return true;
}

void Tarvik::onSelectAdvert(QString advertId, QString content)
{
    if (advertId.isEmpty() || content.isEmpty())
        return;
    resetFormTimeout(ScreenTimeoutMs);
    if (showAdvertPage(content))
        forms->showWidgetFullScreen(forms->wgtAdvertForm);
}

void Tarvik::onAdvertFinish(QString text)
{
    if (!dbAdv)
        return;
    AdvTran tran;
    tran.state = 1;
    tran.data = text;
    if (dbAdv->addAdvTran(tran) != 0)
        log(QStringLiteral("Advert transaction not stored: ") + text);
}

void Tarvik::onAdvertExit()
{
    showAdvertPage(ApplicationPaths::getInstance()->advertPath() + QLatin1String(EmptyAdvertPage));
    onFormTimeout();
}

// --- second screen -----------------------------------------------------------

QList<QRect> Tarvik::screenGeometries() const
{
    if (screenList)
        return screenList();
    QList<QRect> list;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        list << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            list << screen->availableGeometry();
    }
    return list;
}

void Tarvik::initSecondScreenAdvert()
{
    const QList<QRect> screens = screenGeometries();
    if (screens.size() < 2)
        return;
    const QString cache = ApplicationPaths::getInstance()->sharedPath() + QLatin1String(WebCacheFolder);
    QDir().mkpath(cache);
    delete secondView;
    secondView = new QWebView;
    auto* page = new LocalWebPage(pageFolders(), secondView);
    connect(page, &LocalWebPage::refused, this,
            [this](QString url) { log(QStringLiteral("Second screen page refused: '") + url + QLatin1Char('\'')); });
    secondView->setPage(page);
    QWebSettings* web = secondView->settings();
    web->setOfflineStoragePath(cache);
    web->setOfflineWebApplicationCachePath(cache);
    web->setLocalStoragePath(cache);
    web->setIconDatabasePath(cache);
    web->setOfflineStorageDefaultQuota(1000000);
    web->setOfflineWebApplicationCacheQuota(1000000);
    QWebSettings::setObjectCacheCapacities(1000000, 10000000, 20000000);
    QWebSettings::setMaximumPagesInCache(1000000);
    web->setAttribute(QWebSettings::PluginsEnabled, true);
    web->setAttribute(QWebSettings::JavascriptEnabled, true);
    web->setAttribute(QWebSettings::JavaEnabled, true);
    page->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    page->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    secondView->setGeometry(screens.at(1));
    // Full screen goes to the window's screen: the desktop's own, when it has one there.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen() && screen->availableGeometry() == screens.at(1)) {
            secondView->winId();
            secondView->windowHandle()->setScreen(screen);
            break;
        }
    }
}

void Tarvik::showSecondScreenAdvert(QString path)
{
    if (!secondView)
        return;
    secondView->load(QUrl::fromLocalFile(path));
    FullScreen::show(secondView);
}

// --- information texts -------------------------------------------------------

namespace {

QString fill(QString html, const QList<QPair<const char*, QString>>& values)
{
    for (const auto& v : values)
        html.replace(QLatin1String(v.first), v.second.toHtmlEscaped());
    return html;
}

} // namespace

void Tarvik::onTerminalInfoClicked()
{
    log(QStringLiteral("Terminal Info clicked"));
    QString path = ApplicationPaths::getInstance()->sharedPath() + QLatin1String(TerminalInfoFile);
    if (!QFile::exists(path)) {
        log(QStringLiteral("%1 not found, use file in resources").arg(path));
        path = QString::fromLatin1(TerminalInfoResource).arg(language);
    }
    if (!QFile::exists(path)) {
        log(QStringLiteral("%1 not found, no show terminal info").arg(path));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Error open file '%1': %2").arg(path, file.errorString()));
        return;
    }
    const QString html = fill(QString::fromUtf8(file.readAll()),
                              {{"%%version%%", QStringLiteral("%1.%2").arg(QLatin1String(ProgramVersion), QLatin1String(ProgramBuild))},
                               {"%%phone%%", dealerPhone},
                               {"%%address%%", dealerAddress},
                               {"%%office%%", dealerOffice},
                               {"%%tpin%%", dealerTpin},
                               {"%%INN%%", dealerInn},
                               {"%%person%%", dealerPerson},
                               {"%%userID%%", userId},
                               {"%%pointID%%", pointId}});
    if (!infoWidget || !forms)
        return;
    infoWidget->setCustomData(tr("Terminal info"), QString(), html);
    infoWidget->setButtonProperty(tr("Back"), false, tr("Next"), false, tr("Main menu"), true);
    forms->setAndShowCentralWidget(infoWidget);
    resetFormTimeout(TerminalInfoTimeoutMs);
}

void Tarvik::updateDispLabel(QString code)
{
    const QString setting = settingText(Settings::instance()->getValue<Setting::general>(Setting::general::dispatcherInfo));
    dispLabel = setting;
    // A label file is the kiosk's own: only files under the root are read.
    const QString root = QFileInfo(ApplicationPaths::getInstance()->rootPath()).canonicalFilePath() + QLatin1Char('/');
    const auto inRoot = [&root](const QString& file) {
        const QString canonical = QFileInfo(file).canonicalFilePath();
        return !canonical.isEmpty() && canonical.startsWith(root);
    };
    QString path;
    if (!setting.isEmpty() && QFileInfo(setting).isFile() && inRoot(setting))
        path = setting;
    else if (!setting.isEmpty() && QFileInfo(ApplicationPaths::getInstance()->sharedPath() + setting).isFile()
             && inRoot(ApplicationPaths::getInstance()->sharedPath() + setting))
        path = ApplicationPaths::getInstance()->sharedPath() + setting;
    else
        path = QString::fromLatin1(DispLabelResource).arg(code);
    if (!QFile::exists(path)) {
        log(QStringLiteral("Error: Not found file for dispinfo"));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Error open file '%1' for dispinfo: %2").arg(path, file.errorString()));
        return;
    }
    log(QStringLiteral("Use '%1' for dispinfo").arg(path));
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    dispLabel = fill(QString::fromUtf8(bytes), {{"%%phone%%", dealerPhone},
                                                {"%%person%%", dealerPerson},
                                                {"%%office%%", dealerOffice},
                                                {"%%inn%%", dealerInn},
                                                {"%%tpin%%", dealerTpin},
                                                {"%%paySystem%%", paySystem}});
}
