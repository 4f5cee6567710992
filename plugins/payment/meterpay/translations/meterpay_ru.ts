<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Meterpay</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Осталось %t</translation>
    </message>
    <message>
        <source>Checking data.
Please, wait</source>
        <translation>Идет проверка данных.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Payment in progress.
Please, wait</source>
        <translation>Идет оплата.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Sorry, currently unable to validate data.
Please try again later.</source>
        <translation>Проверка данных не удалась.
Попробуйте повторить позже.</translation>
    </message>
    <message>
        <source>Do you want print last bill 
 that you pay from this 
 terminal?</source>
        <translation>Распечатать чек
 предыдущего платежа
 на данном терминале?</translation>
    </message>
    <message>
        <source>No commission!</source>
        <translation>Без комиссии!</translation>
    </message>
    <message>
        <source>Sms delivery fee </source>
        <translation>Комиссия </translation>
    </message>
    <message>
        <source>%. Fee of </source>
        <translation>%. Но не менее </translation>
    </message>
    <message>
        <source>Fix </source>
        <translation>Фиксированная </translation>
    </message>
    <message>
        <source>Please keep your receipt and
await an sms for your token.
If not received with 2 hours, please contact support %1
</source>
        <translation>Сохраните чек и ожидайте СМС
Если СМС не прийдет в течении 2х часов
обратитесь в тех.поддержку %1
</translation>
    </message>
    <message>
        <source>Your account is blocked by your municipality,
your funds of %1 have been placed in a Wallet account for you to transact from at a later time.
Please go too %2 for more information about Coffer Six or call 0005550123.
</source>
        <translation>Ваш счёт заблокирован муниципалитетом,
ваши средства в размере %1 зачислены на счёт кошелька, ими можно будет воспользоваться позже.
Подробнее о Coffer Six на сайте %2 или по телефону 0005550123.
</translation>
    </message>
</context>
</TS>
