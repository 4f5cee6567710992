#pragma once

#include "qdefaultlayout.h"

#include <common/icassette.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractsettingsform.h>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class SettingsForm17;
class SettingsForm15;
}

class CollectorsPage;
class Keyboard;
class QComboBox;
class QLineEdit;
class QMovie;

// The default skin's settings editor: eight pages of settings, the collectors,
// the gateway addresses, the favourite providers and the device tests. The
// collectors, a confirmed address list and the tests act at once; the other
// fields wait for Save, which writes back only what was changed, through
// Settings alone.
class SettingsForm : public AbstractSettingsForm
{
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);
    ~SettingsForm() override;

    void setAdminHelper(AbstractAdminHelper* helper) override;
    Keyboard* keyboard() const { return m_keyboard; }

    // The address the gateway service uses when none is stored.
    static QString defaultGateUrl();

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void setSettings(QString layoutsFile) override;
    void setResultCheckConnection(bool ok, QString text) override;
    void setCollectorList(QList<Collector> collectors) override;
    void updateTime(QDateTime now) override;
    void updateTranslation() override;

    virtual void on_pbBack_clicked();
    virtual void on_pbNext_clicked();
    virtual void selectCollector(int row);
    virtual void on_bAddCollector_clicked();
    virtual void on_bEditCollector_clicked();
    virtual void on_bRemoveCollector_clicked();
    virtual void on_bCollectorApplyChange_clicked();
    virtual void on_bCollectorCancelChange_clicked();
    virtual void on_bCollectorShowPwd_clicked();
    virtual void on_bGateUrlUp_clicked();
    virtual void on_bGateUrlDown_clicked();
    virtual void on_bGateUrlDel_clicked();
    virtual void on_bGateUrlAdd_clicked();
    virtual void on_bGateUrlsApply_clicked();
    virtual void on_bGateUrlsEdit_clicked();
    virtual void updateFavProviders();
    virtual void saveFavProviders();
    virtual void on_bFavPrvUp_clicked();
    virtual void on_bFavPrvDown_clicked();
    virtual void onDispCassetteChanged(bool checked);
    virtual void onPurge();
    virtual void onTestDispense();
    virtual void onDispenseBanknote();

    void onSetCassetteNominal();
    void onKeyClicked(QString text);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);
    void fillLangugeList();
    void fillCurrencyList();
    void onDefaultBigCharCountClicked();
    void onDefaultSmallCharCountClicked();
    void onCustomPrinterSettingsClicked();

private slots:
    void showAutoZReportFrame(bool show);
    void onCheckConnectionPressed();
    void enableBill();
    void disableBill();
    void testAndDisableBill();
    void billLog(QString text);
    void onCassetteChanged();
    void selectPaySystemLogo();
    void selectPrivateKey();
    void selectPublicKey();

private:
    // One key that Save writes: the widget's value (invalid: the key stays as
    // stored), what the key held and what the widget gave at the load.
    struct SavedKey
    {
        QString path;
        QVariant defaultValue;
        std::function<QVariant()> value;
        std::function<void(const QVariant&)> save;   // saveSetting of the key's group
        std::function<void()> after;                  // the step that follows the row
        QVariant loaded;
        QVariant shown;
    };
    template <typename Key>
    void addSaved(Key key, std::function<QVariant()> value, std::function<void()> after = {});
    template <typename Key>
    void addNumber(Key key, QLineEdit* field);
    template <typename Key>
    void saveSetting(const Key& key, const QVariant& value);
    void buildSavedKeys();
    QVariant numberField(QLineEdit* field, const QString& path) const;
    void saveClock();
    void saveLanguage(const QVariant& language);

    void fillStyles();
    void fillKeyboardLayouts(const QString& file, const QString& selected);
    void fillPorts();
    void fillPlugins(QComboBox* chooser, int type, const QString& selected);
    void fillPaths();

    void loadAvailableNominals();
    void saveAvailableNominals();
    void loadGateUrls();
    // Apply writes the file at once; Save writes an edited list with its own
    // final write.
    void saveGateUrls();
    void fillDispenserPage();

    QDEFAULT_FORM(SettingsForm)* ui;
    Keyboard* m_keyboard;
    QMovie* m_wait;
    std::unique_ptr<CollectorsPage> m_collectorsPage;
    bool m_favChanged;
    int m_selectedCassette;
    CassetteList m_cassettes;
    std::vector<SavedKey> m_saved;
    bool m_languageChanged = false;
};
