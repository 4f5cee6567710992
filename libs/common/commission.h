#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The commission of a provider: max(percent of the amount, min) + fix.
class Commission
{
public:
    Commission() : min(0.0), percent(0.0), fix(0.0) {}
    Commission(const QString& provider, double mn, double pc, double fx)
        : providerId(provider), min(mn), percent(pc), fix(fx) {}

    // No commission at all.
    bool isEmpty() const;
    void clear();
    // Values no calculator can use (negative, a percent of 100 or more, not a
    // number) are reset to 0; returns true with a message saying what was reset.
    bool testAndReset(QString& message);
    // "provider=1234 min=10 percent=2.5 fix=0"
    QString toString() const;

    bool operator==(const Commission& o) const;

    QString providerId;
    double min;
    double percent;
    double fix;
};

typedef QList<Commission> CommissionList;

Q_DECLARE_METATYPE(Commission)
