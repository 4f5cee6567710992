<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>HttpCourier</name>
    <message>
        <source>en</source>
        <translation>ru</translation>
    </message>
    <message>
        <source>en-US</source>
        <translation>ru-RU</translation>
    </message>
    <message>
        <source>Download failed: %1. Error code %2</source>
        <translation>Загрузка прервана: %1. Код ошибки %2</translation>
    </message>
</context>
</TS>
