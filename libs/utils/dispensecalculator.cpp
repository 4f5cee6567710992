/*
 * Works out how many notes to take from each cassette for a sum. Either init() fills two parallel
 * lists of nominals and counts, and calc() then solves a bounded knapsack over them. Amounts are
 * held as whole cents and measured in steps of the nominals' common divisor, which keeps the table
 * small. The shorter calc() replaces the stored lists before it solves.
 */
#include "dispensecalculator.h"

#include <common/icassette.h>

#include <QStringList>

#include <limits>
#include <numeric>
#include <vector>

namespace {
// Beyond this many steps of the nominals' common divisor the split is refused.
const qint64 kMaxSteps = 2000000;

qint64 toCents(double value)
{
    // Rounding matters because a product such as 0.29 * 100 can fall just under the whole number.
    return qRound64(value * 100.0);
}

QString money(qint64 cents)
{
    return QString::number(double(cents) / 100.0, 'f', 2);
}
}

void DispenseCalculator::init(const QList<double>& nominals, const QList<int>& counts)
{
    m_nominals = nominals;
    m_counts = counts;
}

QList<ICassette*> DispenseCalculator::init(const QList<ICassette*>& cassettes, int currencyId)
{
    QList<ICassette*> used;
    m_nominals.clear();
    m_counts.clear();
    for (ICassette* c : cassettes) {
        if (!c || c->type() == ICassette::Reject)
            continue;
        const BanknoteCountList content = c->banknotes();
        // Only the first banknote entry of a cassette is considered. An unusable cassette still
        // gets an entry, so the indexes of the lists match those of the returned cassettes.
        const bool usable = !content.isEmpty() && content.first().banknote().currencyId() == currencyId;
        used << c;
        m_nominals << (usable ? content.first().banknote().nominal() : 0.0);
        m_counts << (usable ? content.first().count() : 0);
    }
    return used;
}

bool DispenseCalculator::calc(double sum, QList<int>& counts, double& available, QString& text) const
{
    const int n = m_nominals.size();
    counts.clear();
    for (int i = 0; i < n; ++i)
        counts << 0;
    available = 0;

    const qint64 target = toCents(sum);
    qint64 step = 0;
    for (int i = 0; i < n; ++i) {
        const qint64 c = toCents(m_nominals.at(i));
        // gcd(0, c) is c, so the first nominal sets the step. Nominals of 50 and 20 give a step of
        // 1000 cents.
        if (c > 0 && m_counts.value(i) > 0)
            step = std::gcd(step, c);
    }
    if (target <= 0 || step == 0) {
        text = QStringLiteral("Dispense %1: nothing to dispense").arg(money(qMax<qint64>(0, target)));
        // A sum of zero counts as met with no notes, while a negative sum or a lack of notes for a
        // positive one is a failure.
        return target == 0;
    }
    // The division rounds down: with a step of 10.00 a sum of 65.00 becomes six steps, so at most
    // 60.00 can be offered and the result is false.
    const qint64 steps = target / step;
    if (steps > kMaxSteps) {
        text = QStringLiteral("Dispense %1: sum too large for the nominals").arg(money(target));
        return false;
    }

    // Bounded knapsack by binary splitting of each cassette's count: items of
    // 1, 2, 4, ... notes; best[v] = fewest notes that make v steps.
    struct Item { int cassette; int notes; qint64 size; };
    std::vector<Item> items;
    for (int i = 0; i < n; ++i) {
        const qint64 c = toCents(m_nominals.at(i));
        int left = c > 0 ? qMin<qint64>(m_counts.value(i), steps / (c / step)) : 0;
        // A count of 5 becomes items of 1, 2 and 2 notes, from which any number from 0 to 5 can be
        // made.
        for (int k = 1; left > 0; k *= 2) {
            const int take = qMin(k, left);
            items.push_back({i, take, take * (c / step)});
            left -= take;
        }
    }
    const int inf = std::numeric_limits<int>::max();
    std::vector<int> best(size_t(steps + 1), inf);
    best[0] = 0;
    std::vector<std::vector<bool>> used(items.size(), std::vector<bool>(size_t(steps + 1), false));
    for (size_t it = 0; it < items.size(); ++it) {
        const Item& item = items[it];
        // Going downwards reads values from before this item, so an item is used at most once.
        // With one 50 and three 20s, 60 is reached as three 20s, where taking the largest note
        // first would get stuck.
        for (qint64 v = steps; v >= item.size; --v) {
            const int from = best[size_t(v - item.size)];
            if (from != inf && from + item.notes < best[size_t(v)]) {
                best[size_t(v)] = from + item.notes;
                used[it][size_t(v)] = true;
            }
        }
    }
    qint64 reached = steps;
    while (reached > 0 && best[size_t(reached)] == inf)
        --reached;

    // The items are retraced from last to first. The latest item marked at v is the one that gave
    // best[v] its final value, and the rest of the amount was made by earlier items.
    for (qint64 v = reached, it = qint64(items.size()) - 1; v > 0 && it >= 0; --it) {
        if (used[size_t(it)][size_t(v)]) {
            counts[items[size_t(it)].cassette] += items[size_t(it)].notes;
            v -= items[size_t(it)].size;
        }
    }
    const qint64 paid = reached * step;
    available = double(paid) / 100.0;

    QStringList parts;
    for (int i = 0; i < n; ++i) {
        if (counts.at(i) > 0)
            parts << QStringLiteral("%1 x %2").arg(counts.at(i)).arg(money(toCents(m_nominals.at(i))));
    }
    if (paid == target)
        text = QStringLiteral("Dispense %1: %2").arg(money(target), parts.join(QStringLiteral(", ")));
    else
        text = QStringLiteral("Dispense %1 impossible, available %2%3")
                   .arg(money(target), money(paid),
                        parts.isEmpty() ? QString() : QStringLiteral(": ") + parts.join(QStringLiteral(", ")));
    return paid == target;
}

QList<int> DispenseCalculator::calc(double sum, const QList<double>& nominals, const QList<int>& counts)
{
    // The result alone does not tell whether the sum was met exactly; the caller has to add up the
    // notes.
    init(nominals, counts);
    QList<int> result;
    double available = 0;
    QString text;
    calc(sum, result, available, text);
    return result;
}
