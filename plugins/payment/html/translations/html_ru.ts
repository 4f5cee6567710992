<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Html</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Wait! Loading data (%1%)</source>
        <translation>Подождите! Идёт загрузка данных (%1%)</translation>
    </message>
    <message>
        <source>Error while loading data!</source>
        <translation>Ошибка при загрузке данных!</translation>
    </message>
</context>
</TS>
