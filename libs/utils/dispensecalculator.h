#pragma once

#include <QList>
#include <QString>

class ICassette;

// Splits a sum into notes of the cassettes: the fewest notes that make the
// sum exactly, each cassette giving no more than it holds. When the sum
// cannot be made, the largest smaller amount that can is offered instead.
class DispenseCalculator
{
public:
    DispenseCalculator() {}

    // One entry per cassette: its note's nominal and how many notes it holds.
    void init(const QList<double>& nominals, const QList<int>& counts);
    // One entry per cassette of a dispenser but its rejector, in their order;
    // an empty cassette or one of another currency gives no notes. Returns
    // the cassettes the entries stand for.
    QList<ICassette*> init(const QList<ICassette*>& cassettes, int currencyId);

    // counts gets one entry per cassette (notes to take), available the amount
    // they make and text a report line. True when available equals sum.
    bool calc(double sum, QList<int>& counts, double& available, QString& text) const;

    // The notes to take for sum (or for the largest smaller amount that can be made).
    QList<int> calc(double sum, const QList<double>& nominals, const QList<int>& counts);

private:
    QList<double> m_nominals;
    QList<int> m_counts;
};
