// The device page's tests (dispenser, recycler, money acceptors), the
// printer's line lengths and the general page's lists.

#include "settingsform.h"

#include "settingspages.h"
#include "ui_SettingsForm.h"

#include <common/paymentattribute.h>

// The rows of the constructor's connections that belong to these pages.
void SettingsForm::connectPageActions()
{
    connect(ui->bPurge, &QPushButton::clicked, this, &SettingsForm::onPurge);
    connect(ui->bTestDispense, &QPushButton::clicked, this, &SettingsForm::onTestDispense);
    connect(ui->bDispenseBanknote, &QPushButton::clicked, this, &SettingsForm::onDispenseBanknote);
    connect(ui->bDispenseFromCassette, &QPushButton::clicked, this, &SettingsForm::onDispenseBanknote);
    connect(ui->bSetCassetteNominal, &QPushButton::clicked, this, &SettingsForm::onSetCassetteNominal);
    connect(ui->rbFavProvAutoSort, &QAbstractButton::toggled, this, &SettingsForm::updateFavProviders);
    connect(ui->pbBillEnable, &QPushButton::clicked, this, &SettingsForm::enableBill);
    connect(ui->pbBillDisable, &QPushButton::clicked, this, &SettingsForm::disableBill);
    connect(ui->pbBigCharsDefault, &QPushButton::clicked, this, &SettingsForm::onDefaultBigCharCountClicked);
    connect(ui->pbSmallCharsDefault, &QPushButton::clicked, this, &SettingsForm::onDefaultSmallCharCountClicked);
    connect(ui->pbCustomPrinterSettings, &QPushButton::clicked, this, &SettingsForm::onCustomPrinterSettingsClicked);

    // A pick of the user's makes a chooser's entry the one Save stores.
    for (QComboBox* chooser :
         {ui->cbStyle, ui->cbLanguages, ui->cbCurrency, ui->cbSignType, ui->cbPrinterPortSpeed, ui->cbBillValidatorPort,
          ui->cbPrinterPort, ui->cbModemPort, ui->cbWatchdogPort, ui->cbBarScannerPort, ui->cbCoinAcceptorPort,
          ui->cbDispenserPort, ui->cbBillvalidatorPlugin, ui->cbSplashScreenPlugin, ui->cbPrinterPlugin,
          ui->cbModemPlugin, ui->cbWatchdogPlugin, ui->cbBarScannerPlugin, ui->cbCoinAcceptorPlugin,
          ui->cbDispenserPlugin})
        connect(chooser, QOverload<int>::of(&QComboBox::activated), this,
                [this, chooser] { unmatchedChoosers.remove(chooser); });
}

// --- dispenser and recycler -----------------------------------------------------

void SettingsForm::loadDispenserCassettes()
{
    if (!adminHelper)
        return;
    SettingsPages::loadDispenserPage({ui->tabDispenser, ui->dispenserActions, ui->pageDispenser,
                                                  ui->pageRecycler, ui->cbCassetteNominals, ui->gbDispenserCassettes,
                                                  ui->lDispNoteState},
                                     adminHelper, this, &cassettes);
}

void SettingsForm::updateDispNoteState()
{
    ui->lDispNoteState->setText(SettingsPages::cassetteStateText(cassettes));
}

void SettingsForm::onCassetteChanged()
{
    updateDispNoteState();
}

void SettingsForm::onDispCassetteChanged(bool checked)
{
    if (checked)
        SettingsPages::selectCassette(sender(), cassettes, ui->cbCassetteNominals, &selectedCassetteNumber);
}

void SettingsForm::onPurge()
{
    SettingsPages::purge(ui->fDispenser, adminHelper);
}

void SettingsForm::onTestDispense()
{
    SettingsPages::testDispense(ui->fDispenser, adminHelper, selectedCassetteNumber);
}

void SettingsForm::onDispenseBanknote()
{
    disableBill();
    SettingsPages::dispenseNote(ui->fDispenser, adminHelper, selectedCassetteNumber);
}

void SettingsForm::onSetCassetteNominal()
{
    disableBill();
    if (adminHelper)
        adminHelper->setRecyclerCassetteNominal(selectedCassetteNumber,
                                                ui->cbCassetteNominals->currentText().toDouble());
}

// --- money acceptors --------------------------------------------------------------

void SettingsForm::enableBill()
{
    SettingsPages::startBillTest(ui->pbBillEnable, ui->pbBillDisable, adminHelper, this);
}

void SettingsForm::disableBill()
{
    SettingsPages::stopBillTest(ui->pbBillEnable, ui->pbBillDisable, adminHelper, this);
}

void SettingsForm::testAndDisableBill()
{
    if (!ui->pbBillDisable->isEnabled())
        return;
    disableBill();
    ui->teBillLog->clear();
}

void SettingsForm::billLog(QString text)
{
    SettingsPages::appendBillLog(ui->teBillLog, text);
}

// --- printer ----------------------------------------------------------------------

void SettingsForm::onDefaultBigCharCountClicked()
{
    if (adminHelper)
        ui->leBigCharCount->setText(QString::number(adminHelper->defaultBigCharCount()));
}

void SettingsForm::onDefaultSmallCharCountClicked()
{
    if (adminHelper)
        ui->leSmallCharCount->setText(QString::number(adminHelper->defaultSmallCharCount()));
}

void SettingsForm::onCustomPrinterSettingsClicked()
{
    if (adminHelper)
        adminHelper->showPrinterCustomSettings();
}

// --- denominations and favourite providers -----------------------------------------

void SettingsForm::loadAvailableNominals()
{
    if (adminHelper)
        SettingsPages::fillNominals(ui->wAvailableNominals, adminHelper->getAvalaibleNominals(), true);
}

void SettingsForm::saveAvailableNominals()
{
    if (adminHelper)
        adminHelper->setAvalaibleNominals(SettingsPages::nominalsOf(ui->wAvailableNominals));
}

void SettingsForm::updateFavProviders()
{
    if (adminHelper)
        SettingsPages::fillFavourites(ui->lwFavProviders,
                                      adminHelper->getFavoriteProviders(ui->rbFavProvAutoSort->isChecked()));
}

void SettingsForm::saveFavProviders()
{
    if (adminHelper && ui->rbFavProvCustomSort->isChecked() && favouritesOrderChanged)
        adminHelper->setFavoriteProviders(SettingsPages::favouriteIds(ui->lwFavProviders));
}
