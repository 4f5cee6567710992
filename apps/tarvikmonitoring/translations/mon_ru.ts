<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>WorkingThread</name>
    <message>
        <source>Abnormal termination!!!</source>
        <translation>Авврийное завершение работы!!!</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>Инициализация</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Мониторинг</translation>
    </message>
    <message>
        <source>Monitoring started</source>
        <translation>Мониторинг запущен</translation>
    </message>
</context>
</TS>
