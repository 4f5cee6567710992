#include "currencyutility.h"

#include <QStringList>
#include <QtMath>

#include <cmath>

namespace {

struct CurrencyInfo
{
    int id;
    const char* code;
    const char* prefix;   // UTF-8
    const char* suffix;   // UTF-8
    QList<double> notes;
    QList<double> coins;
};

const QList<CurrencyInfo>& currencies()
{
    static const QList<CurrencyInfo> table = {
        {643, "RUB", "", " руб.", {10, 50, 100, 200, 500, 1000, 2000, 5000}, {1, 2, 5, 10}},
        {710, "ZAR", "R ", "", {10, 20, 50, 100, 200}, {0.5, 1, 2, 5}},
        {398, "KZT", "", " тг.", {200, 500, 1000, 2000, 5000, 10000, 20000}, {10, 20, 50, 100}},
        {840, "USD", "$", "", {1, 2, 5, 10, 20, 50, 100}, {0.25, 1}},
        {978, "EUR", "", " €", {5, 10, 20, 50, 100, 200, 500}, {1, 2}},
        {980, "UAH", "", " грн.", {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}, {1, 2, 5, 10}},
        {967, "ZMK", "K ", "", {2, 5, 10, 20, 50, 100}, {0.5, 1}},
        {943, "MZN", "", " MT", {20, 50, 100, 200, 500, 1000}, {1, 2, 5, 10}},
    };
    return table;
}

const CurrencyInfo* find(int id)
{
    for (const CurrencyInfo& c : currencies())
        if (c.id == id)
            return &c;
    return nullptr;
}

bool sameNominal(double a, double b)
{
    return qAbs(a - b) < 0.000001;
}

bool containsNominal(const QList<double>& list, double v)
{
    for (double x : list)
        if (sameNominal(x, v))
            return true;
    return false;
}

// The nominal texts of the setting: the same form the editors write (QString::number 'g' 6).
QList<double> settingNominals(const QString& text)
{
    QList<double> out;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        bool ok = false;
        const double v = p.trimmed().toDouble(&ok);
        if (ok)
            out << v;
    }
    return out;
}

} // namespace

double roundOur(double value, int precision)
{
    const double f = qPow(10.0, precision);
    const double scaled = value * f;
    // The small bias absorbs binary representation error (2.675 is 2.67499...).
    // std::floor, not qFloor: qFloor returns an int, which sums above 21 474 836.47 overflow in cents.
    const double r = scaled >= 0 ? std::floor(scaled + 0.5 + 1e-7) : -std::floor(-scaled + 0.5 + 1e-7);
    return r / f;
}

QString CurrencyUtility::numberToStr(double value, bool groupDigits, char format, int precision)
{
    QString text = QString::number(format == 'f' ? roundOur(value, precision) : value, format, precision);
    if (!groupDigits || format != 'f')
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = text.size();
    for (int i = point - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(' '));
    return negative ? QLatin1Char('-') + text : text;
}

QString CurrencyUtility::getCurrencyString(double amount, int precision, int currencyId, bool groupDigits)
{
    const QString number = numberToStr(amount, groupDigits, 'f', precision);
    const CurrencyInfo* c = find(currencyId);
    if (!c)
        return number;
    return QString::fromUtf8(c->prefix) + number + QString::fromUtf8(c->suffix);
}

QString CurrencyUtility::getCurrencyPrefix(int currencyId)
{
    const CurrencyInfo* c = find(currencyId);
    return c ? QString::fromUtf8(c->prefix) : QString();
}

QString CurrencyUtility::getCurrencySuffix(int currencyId)
{
    const CurrencyInfo* c = find(currencyId);
    return c ? QString::fromUtf8(c->suffix) : QString();
}

QString CurrencyUtility::currencyIdToCountryCode(int currencyId)
{
    const CurrencyInfo* c = find(currencyId);
    return c ? QString::fromLatin1(c->code) : QString::number(currencyId);
}

QList<int> CurrencyUtility::currencyIdList()
{
    QList<int> ids;
    for (const CurrencyInfo& c : currencies())
        ids << c.id;
    return ids;
}

bool CurrencyUtility::isKnownCurrency(int currencyId)
{
    return find(currencyId) != nullptr;
}

QList<double> CurrencyUtility::getDefaultAvailableNotes(int currencyId)
{
    const CurrencyInfo* c = find(currencyId);
    return c ? c->notes : QList<double>();
}

QList<double> CurrencyUtility::getDefaultAvailableCoins(int currencyId)
{
    const CurrencyInfo* c = find(currencyId);
    return c ? c->coins : QList<double>();
}

void CurrencyUtility::acceptedNominals(const QList<double>& providerNotes, const QString& settingText,
                                       int currencyId, QList<double>& notes, QList<double>& coins)
{
    const QList<double> chosen = settingNominals(settingText);
    auto enabled = [&](double v) { return chosen.isEmpty() || containsNominal(chosen, v); };
    for (double v : getDefaultAvailableNotes(currencyId))
        if (enabled(v) && (providerNotes.isEmpty() || containsNominal(providerNotes, v)))
            notes << v;
    // The catalogue lists the notes a provider takes; coins follow the setting alone.
    for (double v : getDefaultAvailableCoins(currencyId))
        if (enabled(v))
            coins << v;
}
