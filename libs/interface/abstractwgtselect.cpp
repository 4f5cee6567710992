/*
 * Fills the main menu's two sets of buttons, one with favourites that do not page and one with
 * groups shown a page at a time. setMapping has to run first, because both fill routines walk the
 * buttons and not the data. Each change of group page goes through showGroups, which redraws the
 * buttons, the page numbers and the arrows together. Presses come back as button positions and are
 * resolved against the stored lists.
 */
#include "abstractwgtselect.h"
#include "buttonmapping.h"
#include "interfaceconstants.h"
#include "paymentdatarows.h"

AbstractWgtSelect::AbstractWgtSelect(QWidget* parent)
    : QWidget(parent), m_page(0)
{
}

void AbstractWgtSelect::setMapping(QList<QObject*> favoriteButtons, QList<QObject*> groupButtons)
{
    m_favoriteButtons = favoriteButtons;
    m_groupButtons = groupButtons;
    Interface::mapButtons(this, favoriteButtons, [this](int i) { onFavoriteClicked(i); });
    Interface::mapButtons(this, groupButtons, [this](int i) { onGroupClicked(i); });
}

void AbstractWgtSelect::setFavoriteProviders(const PaymentAttributeList& providers)
{
    m_favorites = providers;
    // Walks the buttons, so favourites beyond the last button are not shown and spare buttons are
    // hidden.
    for (int i = 0; i < m_favoriteButtons.size(); ++i) {
        QObject* button = m_favoriteButtons.at(i);
        const bool used = i < m_favorites.size();
        setButtonIcon(button, used ? Interface::providerLogoPath(m_favorites.at(i).name()) : QString());
        Interface::setButtonVisible(button, used);
    }
}

void AbstractWgtSelect::setProviderGroups(QList<Group> groups)
{
    m_groups = groups;
    // A new list starts at its first page, since the old page number says nothing about it.
    m_page = 0;
    showGroups();
}

void AbstractWgtSelect::reset()
{
    m_page = 0;
    showGroups();
}

int AbstractWgtSelect::pageCount() const
{
    const int perPage = m_groupButtons.size();
    // Rounds up, so 14 groups on 6 buttons give (14 + 5) / 6 = 3 pages.
    return perPage > 0 ? (m_groups.size() + perPage - 1) / perPage : 0;
}

void AbstractWgtSelect::showGroups()
{
    const int perPage = m_groupButtons.size();
    if (perPage == 0)
        return;
    // Pages count from 0 here, so the last one is pageCount() - 1; the inner qMax keeps the range
    // valid when there are no groups.
    m_page = qBound(0, m_page, qMax(0, pageCount() - 1));
    const int first = m_page * perPage;
    for (int i = 0; i < perPage; ++i) {
        QObject* button = m_groupButtons.at(i);
        const int index = first + i;
        if (index < m_groups.size()) {
            const Group& g = m_groups.at(index);
            setGroupButton(button, Interface::groupLogoPath(QString::number(g.id)), g.name);
            Interface::setButtonVisible(button, true);
        } else {
            setGroupButton(button, QString(), QString());
            Interface::setButtonVisible(button, false);
        }
    }
    // With 14 groups on 6 buttons, page 2 has first = 12 and last = 14, so the screen is told 13,
    // 14 and 14. An empty list gives 0, 0 and 0.
    const int last = qMin(first + perPage, m_groups.size());
    setPageInfo(m_groups.isEmpty() ? 0 : first + 1, last, m_groups.size());
    setPrevPageEnabled(m_page > 0);
    setNextPageEnabled(m_page + 1 < pageCount());
    setGroupPageVisible(pageCount() > 1);
}

void AbstractWgtSelect::onNextPageClick()
{
    if (m_page + 1 < pageCount()) {
        ++m_page;
        showGroups();
    }
    emit resetFormTimeout(Interface::scrollTimeoutMs);
}

void AbstractWgtSelect::onPrevPageClick()
{
    if (m_page > 0) {
        --m_page;
        showGroups();
    }
    emit resetFormTimeout(Interface::scrollTimeoutMs);
}

void AbstractWgtSelect::onFavoriteClicked(int index)
{
    if (index < m_favorites.size())
        emit providerSelected(m_favorites.at(index).name(), false, false);
}

void AbstractWgtSelect::onGroupClicked(int index)
{
    // Undoes the layout of showGroups: button 1 on page 2 with 6 buttons is group 13.
    const int i = m_page * m_groupButtons.size() + index;
    if (i < m_groups.size())
        emit groupSelected(qint32(m_groups.at(i).id));
}
