<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Contractpay</name>
    <message>
        <source>Left</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Комиссия</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>К зачислению</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Итого к оплате</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Стоимость</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>commission</source>
        <translation>комиссии</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1</source>
        <translation>Внимание!
Минимальная сумма платежа составляет %1</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Доплатить</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Всё равно продолжить &gt;</translation>
    </message>
    <message>
        <source>Unable to confirm data</source>
        <translation>Не удалось проверить данные</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Procceed</source>
        <translation>Продолжить</translation>
    </message>
</context>
</TS>
