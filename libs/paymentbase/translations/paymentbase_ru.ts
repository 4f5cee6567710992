<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>PaymentBase</name>
    <message>
        <source>Fee of </source>
        <translation>Комиссия </translation>
    </message>
    <message>
        <source>Fix </source>
        <translation>Фиксированная </translation>
    </message>
    <message>
        <source>Min amount </source>
        <translation>Минимальная сумма платежа </translation>
    </message>
    <message>
        <source>Minimum </source>
        <translation>но не менее </translation>
    </message>
    <message>
        <source>No fee!</source>
        <translation>Без комиссии!</translation>
    </message>
    <message>
        <source>The rest of means</source>
        <translation>Остаток средств</translation>
    </message>
</context>
</TS>
