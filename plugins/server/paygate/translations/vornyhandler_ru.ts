<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VornyHandler</name>
    <message>
        <source>Update Provider List</source>
        <translation>Обновление списка провайдеров</translation>
    </message>
    <message>
        <source>Update Commission</source>
        <translation>Обновление комиссий</translation>
    </message>
    <message>
        <source>Update Change Rate</source>
        <translation>Обновление курсов</translation>
    </message>
    <message>
        <source>Update Init</source>
        <translation>Обновление данных точки</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Шлюз</translation>
    </message>
    <message>
        <source>Started succecfully</source>
        <translation>Успешно запущен</translation>
    </message>
    <message>
        <source>Send wakeup command to interface</source>
        <translation>Команда возобновления отправлена интерфейсу</translation>
    </message>
    <message>
        <source>Send suspend command to interface</source>
        <translation>Команда приостановки отправлена интерфейсу</translation>
    </message>
    <message>
        <source>Initializing user data in VornyHandler</source>
        <translation>Инициализация данных пользователя в VornyHandler</translation>
    </message>
    <message>
        <source>Initializing user data in VornyHandler - done</source>
        <translation>Инициализация данных пользователя в VornyHandler - готово</translation>
    </message>
    <message>
        <source>Initializing db in VornyHandler</source>
        <translation>Инициализация базы данных в VornyHandler</translation>
    </message>
    <message>
        <source>Initializing db in VornyHandler - done</source>
        <translation>Инициализация базы данных в VornyHandler - готово</translation>
    </message>
    <message>
        <source>Initializing httpCourier in VornyHandler</source>
        <translation>Инициализация httpCourier в VornyHandler</translation>
    </message>
    <message>
        <source>Initializing httpCourier in VornyHandler - done</source>
        <translation>Инициализация httpCourier в VornyHandler - готово</translation>
    </message>
    <message>
        <source>Initializing VornyHandler workers</source>
        <translation>Инициализация обработчиков VornyHandler</translation>
    </message>
    <message>
        <source>Initializing VornyHandler workers - done</source>
        <translation>Инициализация обработчиков VornyHandler - готово</translation>
    </message>
</context>
</TS>
