// Where start-up meets the customer journey, the payment process and the
// service menu. Each of these comes with its own part of the program; until
// then the core keeps to the least start-up needs of them.

#include "tarvik.h"

#include "defaultpaymentregister.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbutil.h>
#include <interface/abstractforms.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnoworkform.h>
#include <moduleloader/moduleloader.h>

#include <QFileInfo>

using namespace TarvikConst;

namespace {

const char* const FormsFolder = "forms/";
const char* const FallbackSkin = "qdefault";

} // namespace

// The forms plug-in of a base name; empty for a name that is no plain file name.
QString Tarvik::formsPluginFile(const QString& name) const
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return QString();
    return ApplicationPaths::getInstance()->pluginPath() + QLatin1String(FormsFolder) + Settings::getPluginFileName(name);
}

// The skin setting names the forms plug-in; the default skin is "qdefault".
bool Tarvik::loadForms()
{
    log(QStringLiteral("\tCreating forms..."));
    const QString skin = Settings::instance()->getValue<Setting::general>(Setting::general::skin).toString();
    QString file = formsPluginFile(skin);
    if (file.isEmpty() || !QFileInfo::exists(ModuleLoader::toDiskName(file)))
        file = formsPluginFile(QLatin1String(FallbackSkin));
    if (!QFileInfo::exists(ModuleLoader::toDiskName(file))) {
        log(QStringLiteral("\tPlugin load error: plugin ") + skin + QStringLiteral(" not found"));
        addEvent(EventFormPluginNotLoaded, QStringLiteral("Form plugin not loaded"));
        return false;
    }
    log(QStringLiteral("\t\tLoaded."));
    log(QStringLiteral("\t\tCreating interface instance...."));
    ModuleLoader* loader = ModuleLoader::instance();
    forms = qobject_cast<AbstractForms*>(loader->rootObject(loader->loadPluginFile(file)));
    if (!forms) {
        log(QStringLiteral("\tInstance error!"));
        loader->unloadPlugin(file);
        addEvent(EventFormPluginNotLoaded, QStringLiteral("Form plugin not loaded"));
        return false;
    }
    log(QStringLiteral("\t\tInstance created!"));
    translator.updateTranslate();
    forms->init();
    if (forms->noWorkForm)
        forms->noWorkForm->setAdminCombination(
            Settings::instance()->getValue<Setting::general>(Setting::general::adminCombination).toString());
    log(QStringLiteral("\t\tPlugin converted!"));
    log(QStringLiteral("\tPlugin loaded."));
    return true;
}

void Tarvik::loadProviderRanges()
{
}

void Tarvik::createPaymentRegister()
{
    cassetteChanges.setDb(dynamic_cast<AbstractDbAccess*>(dbObject));
    // A locked base.dat holds the screen only as long as the register's tries.
    if (dbUtil && !dbUtil->setBusyTimeout(QStringLiteral("base.dat"), RegisterBusyTimeoutMs))
        log(QStringLiteral("\tbase.dat wait on a lock not shortened"));
    auto* reg = new DefaultPaymentRegister(dbPay, dbHW, this);
    connect(reg, &DefaultPaymentRegister::logMessage, this, &Tarvik::onLogMessage);
    reg->recover();
    paymentRegister = reg;
}

void Tarvik::goToMainForm()
{
    if (forms && forms->mainForm)
        forms->showWidgetFullScreen(forms->mainForm);
}

void Tarvik::releasePaymentProcess()
{
    delete paymentProcess;
    paymentProcess = nullptr;
}

void Tarvik::onNeedGoToAdminPass(QString, bool)
{
    log(QStringLiteral("Service menu requested"));
}

void Tarvik::onFormTimeout()
{
    checkWorkStateAndGoToMainForm();
}

void Tarvik::onTimerRemainsMoneyTimeout()
{
}

void Tarvik::barScanReceived(QString)
{
}

void Tarvik::setNoWorkMessage(const QString& text, bool isError)
{
    noWorkMessage = text;
    noWorkIsError = isError;
    if (forms && forms->noWorkForm)
        forms->noWorkForm->setMessage(text, isError);
}

void Tarvik::setNoWorkState(const QString& text)
{
    noWorkStateText = text;
    if (forms && forms->noWorkForm)
        forms->noWorkForm->setTextState(text);
}

void Tarvik::showNoWorkForm()
{
    if (forms && forms->noWorkForm)
        forms->showWidgetFullScreen(forms->noWorkForm);
}
