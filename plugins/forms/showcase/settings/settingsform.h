#pragma once

#include <common/icassette.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractsettingsform.h>

#include <QHash>
#include <QSet>

#include <memory>

namespace Ui {
class SettingsForm;
}

class CollectorsPage;
class Keyboard;
class QComboBox;
class QMovie;

// The showcase skin's settings editor: eight pages under a small on-screen
// keyboard. The collectors, a confirmed gateway address list and the
// connection check act at once; the other pages are filled and stored by the
// rest of the editor.
class SettingsForm : public AbstractSettingsForm
{
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);
    ~SettingsForm() override;

    void setAdminHelper(AbstractAdminHelper* helper) override;
    Ui::SettingsForm* form() const { return ui; }
    Keyboard* keyboard() const { return m_keyboard; }
    Collector collectorById(int id) const;

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void setSettings(QString skin) override;
    void setResultCheckConnection(bool ok, QString text) override;
    void setCollectorList(QList<Collector> list) override;
    void updateTime(QDateTime now) override;
    void updateTranslation() override;

    void onKeyClicked(QString text);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);
    void fillLangugeList();
    void fillCurrencyList();

    void on_pbBack_clicked();
    void on_pbNext_clicked();
    void selectCollector(int row);
    void on_bAddCollector_clicked();
    void on_bEditCollector_clicked();
    void on_bRemoveCollector_clicked();
    void on_bCollectorApplyChange_clicked();
    void on_bCollectorCancelChange_clicked();
    void on_bCollectorShowPwd_clicked();
    void on_bGateUrlUp_clicked();
    void on_bGateUrlDown_clicked();
    void on_bGateUrlDel_clicked();
    void on_bGateUrlAdd_clicked();
    void on_bGateUrlsApply_clicked();
    void on_bGateUrlsEdit_clicked();
    void on_bFavPrvUp_clicked();
    void on_bFavPrvDown_clicked();

private slots:
    void onCheckConnectionPressed();
    void showAutoZReportFrame(bool show);
    void stepZReportTime(int step);
    void selectPaySystemLogo();
    void selectPrivateKey();
    void selectPublicKey();

private:
    void loadGateUrls();
    void saveGateUrls();

    Ui::SettingsForm* ui;
    Keyboard* m_keyboard;
    QMovie* checkMovie;
    std::unique_ptr<CollectorsPage> collectorsPage;

    // --- the device tests, the general lists, the plug-in choices, filling
    // every page from the store and storing the edits ---------------------------
public:
    // The dispenser tab and its contents label, built anew at each fill.
    void loadDispenserCassettes();
    void updateDispNoteState();
    // One plug-in choice of a kind, the stored path current.
    void fillPluginList(QComboBox* choice, int kind, QString current);
    // General key 3 hides the style and splash screen choices.
    void updateStyleChoiceVisibility();
    int selectedCassette() const { return selectedCassetteNumber; }

public slots:
    void updateFavProviders();
    void saveFavProviders();
    void onCassetteChanged();
    void onDispCassetteChanged(bool checked);
    void onPurge();
    void onTestDispense();
    void onDispenseBanknote();
    void onSetCassetteNominal();
    void onDefaultBigCharCountClicked();
    void onDefaultSmallCharCountClicked();
    void onCustomPrinterSettingsClicked();

private slots:
    void loadAvailableNominals();
    void saveAvailableNominals();
    void enableBill();
    void disableBill();
    void testAndDisableBill();
    void billLog(QString text);

private:
    void connectPageActions();
    // Writes a changed key and raises its change action; an invalid value
    // (a chooser with nothing to give) leaves the key as stored. True when
    // it wrote.
    template <typename Key>
    bool saveSetting(const Key& key, const QVariant& value);
    void writePages();
    void recordShownValues();
    void fillGeneralPage();
    void fillDevicesPage();
    void fillPluginsPage();
    // A chooser whose stored value named no entry gives nothing to Save until
    // the user picks an entry.
    void setUnmatched(QComboBox* chooser, bool unmatched);
    QVariant chosenText(QComboBox* chooser) const;
    QVariant chosenData(QComboBox* chooser) const;

    bool favouritesOrderChanged = false;
    int selectedCassetteNumber = 0;
    CassetteList cassettes;
    QSet<QComboBox*> unmatchedChoosers;
    // Each key as the fill found it in the store and as its widget showed it.
    struct ShownKey {
        QVariant loaded;
        QVariant shown;
    };
    QHash<QString, ShownKey> shownKeys;
    bool recordingShown = false;
};
