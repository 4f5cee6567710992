#include "abstractcassette.h"

CassetteList CassetteList::filterByType(const QList<int>& types) const
{
    CassetteList out;
    for (ICassette* c : *this)
        if (c && types.contains(c->type()))
            out.append(c);
    return out;
}

ICassette* CassetteList::findById(int id) const
{
    for (ICassette* c : *this)
        if (c && c->id() == id)
            return c;
    return nullptr;
}

AbstractCassette::AbstractCassette(QObject* parent)
    : QObject(parent), m_id(0), m_number(0)
{
}

void AbstractCassette::setNumber(int number)
{
    QMutexLocker lock(&m_lock);
    m_number = number;
}

void AbstractCassette::setTitle(const QString& title)
{
    QMutexLocker lock(&m_lock);
    m_title = title;
}

QString AbstractCassette::title() const
{
    QMutexLocker lock(&m_lock);
    return m_title;
}

int AbstractCassette::number() const
{
    QMutexLocker lock(&m_lock);
    return m_number;
}

int AbstractCassette::id() const
{
    QMutexLocker lock(&m_lock);
    return m_id;
}

BanknoteCountList AbstractCassette::banknotes() const
{
    QMutexLocker lock(&m_lock);
    return m_content;
}

QList<Banknote> AbstractCassette::banknoteTypes() const
{
    QMutexLocker lock(&m_lock);
    QList<Banknote> kinds;
    for (const BanknoteCount& c : m_content)
        if (!kinds.contains(c.banknote()))
            kinds << c.banknote();
    return kinds;
}

bool AbstractCassette::load(const BanknoteCountList& notes)
{
    addNotes(notes);
    emit loaded(notes);
    return true;
}

bool AbstractCassette::load(const BanknoteCount& notes)
{
    return load(BanknoteCountList(notes));
}

bool AbstractCassette::unload(const BanknoteCountList& notes)
{
    takeNotes(notes);
    emit unloaded(notes);
    return true;
}

bool AbstractCassette::unload(const BanknoteCount& notes)
{
    return unload(BanknoteCountList(notes));
}

bool AbstractCassette::stack(const BanknoteCountList& notes)
{
    addNotes(notes);
    emit stacked(notes);
    return true;
}

bool AbstractCassette::stack(const BanknoteCount& notes)
{
    return stack(BanknoteCountList(notes));
}

bool AbstractCassette::dispense(const BanknoteCountList& notes)
{
    takeNotes(notes);
    emit dispensed(notes);
    return true;
}

bool AbstractCassette::dispense(const BanknoteCount& notes)
{
    return dispense(BanknoteCountList(notes));
}

void AbstractCassette::init(int id, const QString& title, const BanknoteCountList& content)
{
    {
        QMutexLocker lock(&m_lock);
        m_id = id;
        m_title = title;
        m_content = content;
    }
    emit changed();
}

void AbstractCassette::addNotes(const BanknoteCountList& notes)
{
    {
        QMutexLocker lock(&m_lock);
        m_content.addBanknotes(notes);
    }
    emit changed();
}

void AbstractCassette::takeNotes(const BanknoteCountList& notes)
{
    {
        QMutexLocker lock(&m_lock);
        for (const BanknoteCount& n : notes) {
            const int held = m_content.countOf(n.banknote());
            m_content.removeBanknotes(n.banknote(), qMin(held, n.count()));
        }
        m_content.removeNullCount();
    }
    emit changed();
}
