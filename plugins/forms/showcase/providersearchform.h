/*
 * Ties an on-screen keyboard, a search line and a strip of results together. Keys and Backspace
 * edit the line, and its change signal runs the base class's onSearchFieldChanged. A click on a
 * result emits providerSelected with its id.
 */
#pragma once

#include <interface/abstractkeyboard.h>
#include <interface/abstractprovidersearchform.h>

class Keyboard;
class QListWidgetItem;

namespace Ui {
class ProviderSearchForm;
}

// The showcase's provider search: a full keyboard, the search line on a red
// header and the matching providers as a strip of icons.
class ProviderSearchForm : public AbstractProviderSearchForm
{
    Q_OBJECT
public:
    explicit ProviderSearchForm(QWidget* parent = nullptr);
    ~ProviderSearchForm() override;

    Keyboard* keyboard() const { return m_keyboard; }

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void reset() override;
    QString getSearchText() override;
    void showEmptyResult() override;
    void clearScroll() override;
    void scrollToTop() override;
    void addProvivderItem(QString providerId, QString providerName, QString iconPath) override;
    void updateTranslation() override;

    // This slot and the three below are connected by name in setupUi: renaming one, or its widget,
    // silently breaks the connection.
    void on_lwScroll_itemClicked(QListWidgetItem* item);
    void on_pbScrollRight_clicked();
    void on_pbScrollLeft_clicked();
    void on_pbDelete_clicked();
    void onKeyClicked(QString key);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);
    void onUserActive();

private:
    // A positive step moves the strip right, a negative one left; both also restart the form's
    // timeout.
    void scrollBy(int step);

    Ui::ProviderSearchForm* ui;
    Keyboard* m_keyboard;
};
