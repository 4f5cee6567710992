#pragma once

#include <common/paymentattribute.h>
#include <common/provider.h>

#include <QDialog>
#include <QStringList>

// Provider search by a part of the name, with results in a strip.
class AbstractProviderSearchForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractProviderSearchForm(QWidget* parent = nullptr) : QDialog(parent) {}

    // The providers searched. An attribute whose name is a provider id adds its
    // value as a further text that finds that provider.
    void setProviders(const QList<Provider>& providers, const PaymentAttributeList& attributes);
    void setSearchLanguage(QString lang) { setCurrentLang(lang); }
    void clearSearch() { reset(); }

    // The providers that match the text: those whose name (or extra text)
    // begins with it first, then those that contain it elsewhere, each in
    // list order; case is ignored. An empty text matches nothing.
    QList<Provider> matchingProviders(const QString& text) const;

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString lang) = 0;
    virtual void reset() = 0;
    virtual QString getSearchText() = 0;
    virtual void showEmptyResult() = 0;
    virtual void clearScroll() = 0;
    virtual void scrollToTop() = 0;
    virtual void addProvivderItem(QString providerId, QString providerName, QString iconPath) = 0;
    virtual void updateTranslation() = 0;

    // Rebuilds the result strip from the search text.
    void onSearchFieldChanged();

signals:
    void providerSelected(QString providerId, bool fromGroup, bool fromSearch);
    void backClicked();
    void backToMainClicked();
    void resetFormTimeout(qint32 ms);

private:
    QList<Provider> m_providers;
    PaymentAttributeList m_attributes;
};
