#pragma once

// Payment fields a customer types key by key on a skin's number entry: what
// the entry shows, whether Next is enabled and the value Next hands on.

#include <support/onscreenkeys.h>

#include <common/field.h>
#include <common/provider.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractwgtpaymentnumber.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace TypedFields {

inline Field field(const QString& mask, bool number, int minLength, int maxLength)
{
    Field f;
    f.name = QStringLiteral("phone");
    f.caption = QStringLiteral("Phone number");
    f.type = QStringLiteral("text");
    f.mask = mask;
    f.required = true;
    f.number = number;
    f.minLength = minLength;
    f.maxLength = maxLength;
    return f;
}

// The sample catalogue's phone: ten digits, the mask's literals not saved.
inline Field phone()
{
    return field(QStringLiteral("999 999-99-99;0;_"), true, 10, 10);
}

inline void rows()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("stored");   // the value Next hands on; empty when Next is refused

    QTest::newRow("phone, literals not saved") << phone() << "9123456789" << "912 345-67-89" << true << "9123456789";
    QTest::newRow("literals saved") << field(QStringLiteral("999-999;1;_"), false, 7, 7) << "123456" << "123-456"
                                    << true << "123-456";
    QTest::newRow("no mask") << field(QString(), true, 6, 12) << "123456" << "123456" << true << "123456";
    Field tariff = field(QString(), false, 0, 0);
    tariff.type = QStringLiteral("list");
    tariff.values = {VarValue(QStringLiteral("basic"), QStringLiteral("10")),
                     VarValue(QStringLiteral("family"), QStringLiteral("20"))};
    tariff.regexp = QStringLiteral("[a-z]+");   // only a key passes, never a shown text
    QTest::newRow("list field") << tariff << "20" << "20" << true << "family";
    QTest::newRow("too short") << phone() << "91234" << "912 34_-__-__" << false << "";
}

// Types the row's keys on the entry, checks what it shows and Next, then
// clicks Next and checks the value handed on.
inline void check(AbstractWgtPaymentNumber* entry)
{
    QFETCH(Field, field);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, next);
    QFETCH(QString, stored);
    qRegisterMetaType<Field>("Field");
    entry->setPaymentField(field, QStringLiteral("p1"), QStringLiteral("Provider"), 1, 1);
    QSignalSpy changed(entry, &AbstractWgtPaymentText::paymentFieldChanged);
    QSignalSpy nextClicked(entry, &AbstractWgtPaymentText::nextClicked);
    QVERIFY(OnScreenKeys::type(entry, keys));
    QCOMPARE(entry->findChild<QLineEdit*>(QStringLiteral("leField"))->displayText(), shown);
    QPushButton* pbNext = OnScreenKeys::button(entry, "pbNext");
    QVERIFY(pbNext);
    QCOMPARE(pbNext->isEnabled(), next);
    QTest::mouseClick(pbNext, Qt::LeftButton);
    QCOMPARE(nextClicked.count(), next ? 1 : 0);
    QCOMPARE(changed.count(), next ? 1 : 0);
    if (next) {
        QCOMPARE(changed.first().first().value<Field>().userValue, stored);
        QCOMPARE(entry->currentField().userValue, stored);
    }
}

// The masked fields of the sample catalogue that dbsetup writes, sorted.
inline QStringList samplePhones()
{
    QStringList ids;
    for (int i = 1001; i <= 1009; ++i)
        ids << QString::number(i) + QStringLiteral("/phone");
    return ids << QStringLiteral("1101/phone");
}

// Types ten digits into every masked field of the store's providers, as the
// payment process loads each; each must enable Next and hand on the digits
// alone. checked gets "provider/field" of each one typed.
inline void everyMaskedField(AbstractWgtPaymentNumber* entry, AbstractDbPay* pay, QStringList* checked)
{
    qRegisterMetaType<Field>("Field");
    const QString digits = QStringLiteral("9123456789");
    for (const QString& id : pay->getProviderIdsByScheme(QStringLiteral("default"), false)) {
        const Provider p = pay->getProvider(id);
        for (int i = 0; i < p.fields.size(); ++i) {
            const Field& f = p.fields.at(i);
            if (f.mask.isEmpty())
                continue;
            const QString where = p.id + QLatin1Char('/') + f.name;
            entry->setPaymentField(f, p.id, p.name, i + 1, p.fields.size());
            QSignalSpy changed(entry, &AbstractWgtPaymentText::paymentFieldChanged);
            QVERIFY2(OnScreenKeys::type(entry, digits), qPrintable(where));
            QPushButton* pbNext = OnScreenKeys::button(entry, "pbNext");
            QVERIFY2(pbNext && pbNext->isEnabled(), qPrintable(where));
            QTest::mouseClick(pbNext, Qt::LeftButton);
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.first().first().value<Field>().userValue, digits);
            *checked << where;
        }
    }
}

}
