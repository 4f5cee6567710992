<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Energo2</name>
    <message>
        <source>Amount</source>
        <translation>Предполагаемая сумма платежей</translation>
    </message>
    <message>
        <source>Requered</source>
        <translation>Итого к оплате</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Итого</translation>
    </message>
    <message>
        <source>    Amount</source>
        <translation>    Сумма к зачислению</translation>
    </message>
    <message>
        <source>    Transaction</source>
        <translation>    Транзакция</translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceListItem</name>
    <message>
        <source>Enter amount or leave it blank</source>
        <translation>Введите сумму</translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceList1280x800</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Total amount</source>
        <translation>Итого</translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceList1024x640</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Total amount</source>
        <translation>Итого</translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceListMarket</name>
    <message>
        <source>Total amount</source>
        <translation>Итого</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Далее &gt;</translation>
    </message>
</context>
</TS>
