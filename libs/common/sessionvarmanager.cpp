/*
 * Keeps the session variables in one list in order of arrival, where names may repeat and lookups
 * by name scan from the oldest.
 */
#include "sessionvarmanager.h"

SessionVarManager::SessionVarManager(QObject* parent)
    : QObject(parent)
{
}

void SessionVarManager::add(const SessionVar& var)
{
    // An earlier variable of the same name stays and still wins in getVariable: after adding A=1
    // and A=2, it returns 1 until that one is removed.
    m_vars.append(var);
}

void SessionVarManager::add(const QString& name, const QString& value, const QString& owner, const QString& source)
{
    add(SessionVar(name, value, owner, source));
}

SessionVar SessionVarManager::getVariable(const QString& name, const QString& defaultValue) const
{
    for (const SessionVar& v : m_vars)
        if (v.name().compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return SessionVar(name, defaultValue);
}

bool SessionVarManager::contains(const QString& name) const
{
    for (const SessionVar& v : m_vars)
        if (v.name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void SessionVarManager::remove(const QString& name, const QString& value, bool all)
{
    for (int i = 0; i < m_vars.size();) {
        const SessionVar& v = m_vars.at(i);
        if (v.name().compare(name, Qt::CaseInsensitive) == 0 && (value.isEmpty() || v.value() == value)) {
            // The next element slides into place i, so i advances only when nothing was removed.
            m_vars.removeAt(i);
            if (!all)
                return;
        } else {
            ++i;
        }
    }
}

void SessionVarManager::clearVarForMe(const QString& owner)
{
    // Runs backwards so that a removal shifts only elements already checked.
    for (int i = m_vars.size() - 1; i >= 0; --i)
        if (m_vars.at(i).owner() == owner)
            m_vars.removeAt(i);
}

void SessionVarManager::clear()
{
    m_vars.clear();
}
