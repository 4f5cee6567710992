#pragma once

#include <QString>

class Commission;

// Commission of a sum by minimum, percent and fixed part:
// c(a) = max(a * percent / 100, minCommission) + fix, rounded up to cents.
class ICommisionCalculator
{
public:
    ICommisionCalculator() : m_min(0.0), m_percent(0.0), m_fix(0.0) {}
    ICommisionCalculator(double minCommission, double percent, double fix)
        : m_min(minCommission), m_percent(percent), m_fix(fix) {}
    ICommisionCalculator(const ICommisionCalculator& other) = default;
    ICommisionCalculator& operator=(const ICommisionCalculator& other) = default;
    virtual ~ICommisionCalculator() {}

    // The part of the sum that goes to the provider.
    virtual double amountToPay(double sum) const = 0;
    // The kiosk's commission for the sum.
    virtual double commission(double sum) const = 0;
    // "Lower commission calculator [min=10 percent=2.5 fix=0]", for logs.
    virtual QString toText() const = 0;

    double toPay(double sum) const { return amountToPay(sum); }

    double minCommission() const { return m_min; }
    double percent() const { return m_percent; }
    double fix() const { return m_fix; }
    void setMinCommission(double v) { m_min = v; }
    void setPercent(double v) { m_percent = v; }
    void setFix(double v) { m_fix = v; }
    void setCommission(const Commission& c);

protected:
    // The commission of an amount that goes to the provider.
    double commissionOf(double amount) const;
    QString parametersText() const;

    double m_min;
    double m_percent;
    double m_fix;
};

// Commission on top: the customer pays the sum plus the commission, the provider gets the sum.
class UpperCommissionCalculator : public ICommisionCalculator
{
public:
    UpperCommissionCalculator() {}
    UpperCommissionCalculator(double minCommission, double percent, double fix)
        : ICommisionCalculator(minCommission, percent, fix) {}
    UpperCommissionCalculator(const ICommisionCalculator& other) : ICommisionCalculator(other) {}

    double amountToPay(double sum) const override;
    double commission(double sum) const override;
    QString toText() const override;
};

// Commission inside: the inserted sum holds the commission, the provider
// gets the largest amount a with a + c(a) <= sum.
class LowerCommissionCalculator : public ICommisionCalculator
{
public:
    LowerCommissionCalculator() {}
    LowerCommissionCalculator(double minCommission, double percent, double fix)
        : ICommisionCalculator(minCommission, percent, fix) {}
    LowerCommissionCalculator(const ICommisionCalculator& other) : ICommisionCalculator(other) {}

    double amountToPay(double sum) const override;
    double commission(double sum) const override;
    QString toText() const override;
};
