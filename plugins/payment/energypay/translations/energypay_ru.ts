<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Energo</name>
    <message>
        <source>Peni</source>
        <translation>Пеня</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Комиссия</translation>
    </message>
    <message>
        <source>To pay (without peni)</source>
        <translation>К оплате (без пени)</translation>
    </message>
    <message>
        <source>Have you peni?</source>
        <translation>Начислена ли Вам пеня?</translation>
    </message>
    <message>
        <source>Yes, I have peni</source>
        <translation>Да, у меня есть пеня</translation>
    </message>
    <message>
        <source>No, I have`t peni</source>
        <translation>Нет, у меня нет пени</translation>
    </message>
    <message>
        <source>Want to enter meter readings?</source>
        <translation>Есть ли у Вас показания счетчиков?</translation>
    </message>
    <message>
        <source>Yes, I have a meter reading</source>
        <translation>Да, ввести показания</translation>
    </message>
    <message>
        <source>No, I have`t a meter reading</source>
        <translation>Нет, у меня нет показаний</translation>
    </message>
    <message>
        <source>Error check account number &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Ошибка проверки номера лицевого счета &lt;b&gt;%1&lt;/b&gt; по контрольному числу</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1 (your amount is %2)</source>
        <translation>Внимание!
Минимальная сумма платежа составляет %1 (сумма вашего платежа %2)</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Доплатить</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Всё равно продолжить &gt;</translation>
    </message>
</context>
</TS>
