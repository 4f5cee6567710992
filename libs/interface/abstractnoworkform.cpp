/*
 * Compares the latest corner presses with the administrator combination, using a window of the
 * same length.
 */
#include "abstractnoworkform.h"

void AbstractNoWorkForm::setAdminCombination(QString combination)
{
    m_combination.clear();
    for (const QChar c : combination) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('4'))
            m_combination += c;
    }
    m_pressed.clear();
}

void AbstractNoWorkForm::buttonPressed(QChar button)
{
    if (m_combination.isEmpty())
        return;
    m_pressed += button;
    // With 1234 set, presses 1, 1, 2, 3, 4 lose the first 1 and match.
    if (m_pressed.size() > m_combination.size())
        m_pressed.remove(0, m_pressed.size() - m_combination.size());
    if (m_pressed == m_combination) {
        m_pressed.clear();
        emit needGoToAdmin(QString());
    }
}
