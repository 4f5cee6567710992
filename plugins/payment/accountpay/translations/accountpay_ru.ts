<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Accountpay</name>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Доплатить</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1</source>
        <translation>Внимание!
Минимальная сумма платежа составляет %1</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Комиссия</translation>
    </message>
    <message>
        <source>Checking data.
Please, wait</source>
        <translation>Проверка данных.
Подождите</translation>
    </message>
    <message>
        <source>Confirm data</source>
        <translation>Подтвердите правильность данных</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Current product</source>
        <translation>Текущий тариф</translation>
    </message>
    <message>
        <source>Due amount</source>
        <translation>К оплате</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Всё равно продолжить &gt;</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Осталось %t</translation>
    </message>
    <message>
        <source>New product</source>
        <translation>Новый тариф</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Итого к оплате</translation>
    </message>
    <message>
        <source>Select your new product</source>
        <translation>Выберите новый тариф</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>К зачислению</translation>
    </message>
    <message>
        <source>Total amount</source>
        <translation>Стоимость перехода</translation>
    </message>
    <message>
        <source>Unable to confirm data</source>
        <translation>Невозможно проверить данные</translation>
    </message>
    <message>
        <source>You can only upgrade to the product below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your current product is &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Ваш текущий тариф &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Your new product</source>
        <translation>Ваш новый тариф</translation>
    </message>
    <message>
        <source>fee</source>
        <translation>комиссия</translation>
    </message>
    <message>
        <source>there are no products for upgrade</source>
        <translation>для вас нет тарифов для обновления</translation>
    </message>
</context>
</TS>
