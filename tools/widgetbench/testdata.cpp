/*
 * Builds sample attributes, fields and providers from constants in the code. providerList calls
 * fieldList, so its provider carries every row of the table, while attributeList stands alone. No
 * state is kept between calls, and the results are the same each time.
 */
#include "testdata.h"

namespace {

// Attributes are numbered from 0, so the last one is 4.
const int attributeCount = 5;

// Caption and user value of each sample field, duplicates kept on purpose:
// a long list shows how a screen pages through many rows.
const char* const fieldRows[][2] = {
    {"Provider name", "Энергосбыт Плюс"},
    {"Номер лс", "989879875641321214764"},
    {"Контрольное чилос", "41"},
    {"Сумма пени", "05,22"},
    {"Показания пик", "3341"},
    {"Показания ночь", "3555"},
    {"Контактный телефон", "892255004892"},
    {"Контрольное число", "41"},
    {"Сумма пени", "05,22"},
    {"Сумма пени, Показания пик, Контактный телефон, Контрольное число", "05,22"},
    {"Показания пик", "3341"},
    {"Показания ночь", "3555"},
    {"Контактный телефон", "892255004892"},
    {"Контрольное число", "445646456123137888896541321313241"},
    {"Показания ночь", "3555"},
    {"Контактный телефон", "892255004892"},
    {"Контрольное число", "41"},
    {"Сумма пени", "05,22"},
    {"Показания пик", "3341"},
    {"Показания ночь", "3555"},
    {"Контактный телефон", "892255004892"},
    {"Контрольное число", "41"},
};

}

PaymentAttributeList TestData::attributeList()
{
    PaymentAttributeList list;
    for (int n = 0; n < attributeCount; ++n) {
        // Caption and value share the number: the first pair is "Attribute/caption0" and
        // "AttrValue0".
        PaymentAttribute a(QStringLiteral("Attribute/caption") + QString::number(n),
                           QStringLiteral("AttrValue") + QString::number(n), PaymentAttribute::Text);
        a.addAction(PaymentAttribute::Show);
        list.append(a);
    }
    return list;
}

FieldList TestData::fieldList()
{
    FieldList list;
    // One field is reused for all rows. Only caption and user value are set, so the other members
    // keep what a default Field holds.
    Field field;
    for (const auto& row : fieldRows) {
        // The table's bytes are read as UTF-8; a Latin-1 conversion would garble the Cyrillic
        // text.
        field.caption = QString::fromUtf8(row[0]);
        field.userValue = QString::fromUtf8(row[1]);
        list.append(field);
    }
    return list;
}

QList<Provider> TestData::providerList()
{
    Provider provider;
    provider.id = QStringLiteral("mgf");
    provider.name = QStringLiteral("Мегафон");
    provider.minAmount = 2.0;
    provider.maxAmount = 12000.0;
    provider.fields = fieldList();
    // The list has a single entry, so a chooser filled from it offers one row.
    return QList<Provider>() << provider;
}
