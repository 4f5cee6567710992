#pragma once

#include <interface/abstractkeyboard.h>
#include <interface/abstractsettingsform.h>

#include <memory>

namespace Ui {
class SettingsForm;
}

class CollectorsPage;
class Keyboard;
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
    QString chooseFile(const QString& title, const QString& filter, const QString& startField,
                       const QString& fallbackFolder);

    Ui::SettingsForm* ui;
    Keyboard* m_keyboard;
    QMovie* checkMovie;
    std::unique_ptr<CollectorsPage> collectorsPage;
};
