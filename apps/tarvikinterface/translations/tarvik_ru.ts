<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Tarvik</name>
    <message>
        <source>Tarvik Interface</source>
        <translation>Интерфейс Tarvik</translation>
    </message>
    <message>
        <source>Initialize databases</source>
        <translation>Инициализация баз данных</translation>
    </message>
    <message>
        <source>Initialize forms</source>
        <translation>Инициализация форм</translation>
    </message>
    <message>
        <source>Initialize devices</source>
        <translation>Инициализация устройств</translation>
    </message>
    <message>
        <source>The terminal will start in a few minutes</source>
        <translation>Терминал начнёт работу через несколько минут</translation>
    </message>
    <message>
        <source>Init devices...</source>
        <translation>Инициализация устройств...</translation>
    </message>
    <message>
        <source>The terminal will restart now</source>
        <translation>Терминал сейчас будет перезапущен</translation>
    </message>
    <message>
        <source>Suspended by another service</source>
        <translation>Приостановлен другой службой</translation>
    </message>
    <message>
        <source>Bill validator error</source>
        <translation>Ошибка купюроприёмника</translation>
    </message>
    <message>
        <source>Database empty or error</source>
        <translation>База данных пуста или повреждена</translation>
    </message>
    <message>
        <source>Fiscal printer error</source>
        <translation>Ошибка фискального регистратора</translation>
    </message>
    <message>
        <source>Now state payment</source>
        <translation>Приём платежей</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Сервис временно недоступен</translation>
    </message>
    <message>
        <source>&lt;center style="color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;"&gt;Still due&lt;/center&gt;&lt;center style="color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;"&gt;</source>
        <translation>&lt;center style="color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;"&gt;Осталось оплатить&lt;/center&gt;&lt;center style="color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;"&gt;</translation>
    </message>
    <message>
        <source>&lt;/center&gt;</source>
        <translation>&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Thank you</source>
        <translation>Спасибо</translation>
    </message>
    <message>
        <source>Thank you for using "%1"
payment service</source>
        <translation>Спасибо, что воспользовались
платёжным сервисом «%1»</translation>
    </message>
    <message>
        <source>Terminal info</source>
        <translation>Информация о терминале</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Главное меню</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Validator stacker</source>
        <translation>Накопитель купюроприёмника</translation>
    </message>
    <message>
        <source>Coinacceptor stacker</source>
        <translation>Накопитель монетоприёмника</translation>
    </message>
    <message>
        <source>Dispeneser rejector</source>
        <translation>Отбраковщик диспенсера</translation>
    </message>
    <message>
        <source>Recycler stacker</source>
        <translation>Накопитель ресайклера</translation>
    </message>
    <message>
        <source>Dispeneser cassette</source>
        <translation>Кассета диспенсера</translation>
    </message>
    <message>
        <source>Recycler cassette</source>
        <translation>Кассета ресайклера</translation>
    </message>
</context>
</TS>
