<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuendalPurchase</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select &quot;Proceed&quot;.</source>
        <translation>Вставляйте купюры по одной. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите &quot;Продолжить&quot;.</translation>
    </message>
    <message>
        <source>Payment in progress.
Please, wait</source>
        <translation>Платёж выполняется.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Осталось %t</translation>
    </message>
    <message>
        <source>Credit token is being printed...</source>
        <translation>Печатается кредитный токен...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1 (your amount is %2)</source>
        <translation>Внимание!
Минимальная сумма %1 (ваша сумма %2)</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Добавить денег</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Всё равно продолжить &gt;</translation>
    </message>
    <message>
        <source>At this time payment can not be paid%1
 Please take a receipt and call to technical support %2
 We apologize for the inconvenience.
</source>
        <translation>В настоящее время платёж не может быть проведён%1
 Пожалуйста, возьмите чек и позвоните в службу технической поддержки %2
 Приносим извинения за неудобства.
</translation>
    </message>
    <message>
        <source>Terminal ID</source>
        <translation>ID терминала</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>ID транзакции</translation>
    </message>
</context>
</TS>
