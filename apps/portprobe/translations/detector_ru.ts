<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Detector</name>
    <message>
        <source>Device Detector</source>
        <translation>Поиск оборудования</translation>
    </message>
    <message>
        <source>Search %1</source>
        <translation>Поиск %1</translation>
    </message>
    <message>
        <source>Search devices finished</source>
        <translation>Поиск оборудования завершен</translation>
    </message>
    <message>
        <source>Skip search devices</source>
        <translation>Игнорирование поиска оборудования</translation>
    </message>
</context>
<context>
    <name>DeviceTypeDetector</name>
    <message>
        <source>%1 found on port %2. Model: %3 (v.%4)</source>
        <translation>%1 найден на порту %2. Модель: %3 (v.%4)</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <translation>%1 не найден</translation>
    </message>
    <message>
        <source>Bar scanner</source>
        <translation>Сканер штрих-кодов</translation>
    </message>
    <message>
        <source>Bill Validator</source>
        <translation>Купюроприёмник</translation>
    </message>
    <message>
        <source>Coin Acceptor</source>
        <translation>Монетопрёмник</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Модем</translation>
    </message>
    <message>
        <source>Plugins for %1 not found</source>
        <translation>Плагин для работы %1 не найден</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Recycler</source>
        <translation>Ресайклер</translation>
    </message>
    <message>
        <source>Searching %1 on port %2</source>
        <translation>Поиск %1 на порту %2</translation>
    </message>
    <message>
        <source>Watchdog</source>
        <translation>Сторожевик</translation>
    </message>
</context>
</TS>
