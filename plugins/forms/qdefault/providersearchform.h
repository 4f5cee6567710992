/*
 * Declares a search screen with two groups of slots: overrides that the abstract form asks for,
 * and handlers for its own widgets. The on_ slots are found by name from setupUi, so renaming one
 * of them, or its widget in the designer form, breaks the connection without a compile error.
 */
#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractkeyboard.h>
#include <interface/abstractprovidersearchform.h>

class Keyboard;
class QListWidgetItem;

namespace Ui {
// Both layouts' classes are declared, and QDEFAULT_FORM picks one: with QDEFAULT_LAYOUT 17 the ui
// pointer is a Ui::ProviderSearchForm17.
class ProviderSearchForm17;
class ProviderSearchForm15;
}

// The full-screen provider search: a few letters on the keyboard, the
// matching providers as a strip of logos.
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

    void on_lwScroll_itemClicked(QListWidgetItem* item);
    void on_pbScrollRight_clicked();
    void on_pbScrollLeft_clicked();
    void on_pbDelete_clicked();
    void onUserActive();
    void onKeyboardKeyClicked(QString key);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);

private:
    void scrollBy(int step);

    QDEFAULT_FORM(ProviderSearchForm)* ui;
    Keyboard* m_keyboard;
};
