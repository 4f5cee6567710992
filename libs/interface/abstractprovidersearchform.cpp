#include "abstractprovidersearchform.h"
#include "paymentdatarows.h"

void AbstractProviderSearchForm::setProviders(const QList<Provider>& providers,
                                              const PaymentAttributeList& attributes)
{
    m_providers = providers;
    m_attributes = attributes;
}

QList<Provider> AbstractProviderSearchForm::matchingProviders(const QString& text) const
{
    const QString needle = text.trimmed();
    QList<Provider> starting;
    QList<Provider> containing;
    if (needle.isEmpty())
        return starting;
    for (const Provider& p : m_providers) {
        QStringList texts = {p.name};
        for (const PaymentAttribute& a : m_attributes) {
            if (a.name() == p.id)
                texts << a.value();
        }
        bool starts = false;
        bool contains = false;
        for (const QString& t : texts) {
            starts = starts || t.startsWith(needle, Qt::CaseInsensitive);
            contains = contains || t.contains(needle, Qt::CaseInsensitive);
        }
        if (starts)
            starting << p;
        else if (contains)
            containing << p;
    }
    return starting + containing;
}

void AbstractProviderSearchForm::onSearchFieldChanged()
{
    clearScroll();
    const QString text = getSearchText();
    if (text.trimmed().isEmpty())
        return;
    const QList<Provider> found = matchingProviders(text);
    for (const Provider& p : found)
        addProvivderItem(p.id, p.name, Interface::providerLogoPath(p.id));
    if (found.isEmpty())
        showEmptyResult();
    scrollToTop();
}
