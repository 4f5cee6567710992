<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Gibdd</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Необходимо</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Комиссия</translation>
    </message>
    <message>
        <source>Insufficient money</source>
        <translation>Недостаточно денежных средств</translation>
    </message>
    <message>
        <source>Inserted amount of money: %1
The debt with commission: %2

Click &quot;Back&quot; to make the remaining amount.
 Click &quot;Next&quot; to pay for other service in the amount of %1.</source>
        <translation>Внесенная сумма: %1
Сумма задолженности с учетом комиссии: %2

Нажмите &quot;Назад&quot;, чтобы внести недостающую сумму.
Нажмите &quot;Далее&quot;, чтобы оплатить другую услугу на сумму %1.</translation>
    </message>
</context>
<context>
    <name>AbstractGibddBillList</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Bill number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Bill date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Charge amount</source>
        <translation>Сумма</translation>
    </message>
    <message>
        <source>Expire date</source>
        <translation>Дата истечения</translation>
    </message>
    <message>
        <source>Supplier name</source>
        <translation>Наименование органа</translation>
    </message>
    <message>
        <source>Supplier bank name</source>
        <translation>Банк получателя</translation>
    </message>
    <message>
        <source>Bill for</source>
        <translation>Назначение платежа</translation>
    </message>
    <message>
        <source>Treasure branch</source>
        <translation>Получатель платежа</translation>
    </message>
    <message>
        <source>Debt not found</source>
        <translation>Задолженностей не найдено</translation>
    </message>
    <message>
        <source>sale</source>
        <translation>скидка</translation>
    </message>
    <message>
        <source>until</source>
        <translation>до</translation>
    </message>
</context>
</TS>
