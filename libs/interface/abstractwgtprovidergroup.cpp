/*
 * Splits a list of entries into pages as large as the number of mapped buttons and reports presses
 * as signals. The button count is the page size, so setMapping has to come before setProviders for
 * anything to be shown. The arrow slots change m_page and redraw through showPage, which leaves
 * the drawing to the subclass's virtual setters. A press is turned back into an entry with the
 * same page arithmetic that placed it.
 */
#include "abstractwgtprovidergroup.h"
#include "buttonmapping.h"
#include "interfaceconstants.h"
#include "paymentdatarows.h"

AbstractWgtProviderGroup::AbstractWgtProviderGroup(QWidget* parent)
    : QWidget(parent), m_groupId(0), m_page(1)
{
}

void AbstractWgtProviderGroup::setMapping(QList<QObject*> buttons)
{
    m_buttons = buttons;
    // Connections are added and none removed, so mapping the same buttons twice would report one
    // press twice.
    Interface::mapButtons(this, buttons, [this](int i) { onEntryClicked(i); });
}

int AbstractWgtProviderGroup::pageCount() const
{
    const int perPage = m_buttons.size();
    // Rounds up: 13 entries on 6 buttons give (13 + 5) / 6 = 3 pages. Without buttons the result
    // is 0 instead of a division by zero.
    return perPage > 0 ? (m_entries.size() + perPage - 1) / perPage : 0;
}

void AbstractWgtProviderGroup::setProviders(int groupId, const QList<OnePrvGrp>& entries, QString groupName,
                                            int page)
{
    m_groupId = groupId;
    m_entries = entries;
    m_groupName = groupName;
    m_page = page;
    showPage();
}

void AbstractWgtProviderGroup::showPage()
{
    const int perPage = m_buttons.size();
    const int pages = pageCount();
    // The upper bound is at least 1, so an empty list leaves m_page at 1; page 5 of 3 becomes 3.
    m_page = qBound(1, m_page, qMax(1, pages));
    const int first = (m_page - 1) * perPage;
    for (int i = 0; i < perPage; ++i) {
        const int index = first + i;
        if (index < m_entries.size()) {
            const OnePrvGrp& e = m_entries.at(index);
            setProviderButton(m_buttons.at(i), e.name,
                              e.isGroup ? Interface::groupLogoPath(e.id) : Interface::providerLogoPath(e.id),
                              e.isGroup);
        } else {
            // Clears a button that a fuller page may have used before.
            setProviderButton(m_buttons.at(i), QString(), QString(), false);
        }
    }
    setGroupInfo(m_groupName, Interface::groupLogoPath(QString::number(m_groupId)));
    setPageInfo(pages == 0 ? 0 : m_page, pages);
}

void AbstractWgtProviderGroup::onNextPage()
{
    if (m_page < pageCount()) {
        ++m_page;
        showPage();
    }
    emit resetFormTimeout(Interface::scrollTimeoutMs);
}

void AbstractWgtProviderGroup::onPrevPage()
{
    if (m_page > 1) {
        --m_page;
        showPage();
        emit resetFormTimeout(Interface::scrollTimeoutMs);
    } else {
        emit backClicked();
    }
}

void AbstractWgtProviderGroup::onMainMenu()
{
    emit backToMainClicked();
}

void AbstractWgtProviderGroup::onEntryClicked(int index)
{
    // Button 2 on page 3 with 6 buttons is entry 2 * 6 + 2 = 14; a position past the last entry is
    // ignored below.
    const int i = (m_page - 1) * m_buttons.size() + index;
    if (i < 0 || i >= m_entries.size())
        return;
    const OnePrvGrp& e = m_entries.at(i);
    if (e.isGroup)
        emit groupSelected2(e.id.toInt(), m_groupId, m_page);
    else
        emit providerSelected(e.id, true, false);
}
