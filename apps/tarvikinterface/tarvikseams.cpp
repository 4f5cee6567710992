// Where start-up meets the payment register, the payment lookup and the
// service menu. Each of these comes with its own part of the program; until
// then the core keeps to the least the customer journey needs of them.

#include "tarvik.h"

#include "adminka.h"
#include "defaultpaymentregister.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbutil.h>
#include <interface/abstractforms.h>
#include <interface/abstractnoworkform.h>

using namespace TarvikConst;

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
    // One journal for all money: the cassette bookings ride on the register's.
    connect(&cassetteChanges, &CassetteChangeRegister::logMessage, this, &Tarvik::onLogMessage, Qt::UniqueConnection);
    cassetteChanges.setJournal(reg->journal());
}

// The cassette change register takes the movements a payment reports.
void Tarvik::connectCassetteChanges(AbstractPaymentProcess* process)
{
    connect(process, &AbstractPaymentProcess::addBanknotes, &cassetteChanges, &CassetteChangeRegister::onAddBanknotes);
    connect(process, &AbstractPaymentProcess::removeBanknotes, &cassetteChanges, &CassetteChangeRegister::onRemoveBanknotes);
    connect(process, &AbstractPaymentProcess::transferBanknotes, &cassetteChanges,
            &CassetteChangeRegister::onTransferBanknotes);
}

void Tarvik::enterAdminZone(const QString& phone, bool showBack)
{
    if (adminka)
        adminka->enterInAdminZone(phone, showBack);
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
