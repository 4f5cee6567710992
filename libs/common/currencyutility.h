#pragma once

#include <QList>
#include <QString>

// Rounds half away from zero to the given number of decimals.
double roundOur(double value, int precision);

// Money texts and the notes and coins of the currencies in use
// (ISO 4217 numeric ids: 643, 710, 398, 840, 978, 980, 967, 943).
class CurrencyUtility
{
public:
    // The amount with `precision` decimals and the currency's sign, such as
    // "1500.00 руб." or "$12.50"; groupDigits puts a space between thousands.
    // An unknown currency gives the plain number.
    static QString getCurrencyString(double amount, int precision, int currencyId, bool groupDigits = false);
    // The number alone in the given QString::number format; groupDigits as above.
    static QString numberToStr(double value, bool groupDigits, char format = 'f', int precision = 2);

    static QString getCurrencyPrefix(int currencyId);
    static QString getCurrencySuffix(int currencyId);
    // Letter code shown for the currency ("RUB", "USD", "ZMK" for 967); the id in decimal when unknown.
    static QString currencyIdToCountryCode(int currencyId);
    static QList<int> currencyIdList();
    static bool isKnownCurrency(int currencyId);

    static QList<double> getDefaultAvailableNotes(int currencyId);
    static QList<double> getDefaultAvailableCoins(int currencyId);

    // Appends to notes and coins (not cleared first) the nominals to accept:
    // the currency's default notes and coins that the ";" separated setting
    // text names (all of them when the text names none); notes also only
    // those the provider accepts, when it lists any.
    static void acceptedNominals(const QList<double>& providerNotes, const QString& settingText, int currencyId,
                                 QList<double>& notes, QList<double>& coins);
};
