<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MonHandler</name>
    <message>
        <source>+++PingReport worker started+++</source>
        <translation>+++Запущен обработчик PingReport+++</translation>
    </message>
    <message>
        <source>+++CommandReport worker started+++</source>
        <translation>+++Запущен обработчик CommandReport+++</translation>
    </message>
    <message>
        <source>+++OneTimeWork worker started+++</source>
        <translation>+++Запущен обработчик OneTimeWork+++</translation>
    </message>
    <message>
        <source>+++EventReport worker started+++</source>
        <translation>+++Запущен обработчик EventReport+++</translation>
    </message>
    <message>
        <source>+++EncashmentReport worker started+++</source>
        <translation>+++Запущен обработчик EncashmentReport+++</translation>
    </message>
    <message>
        <source>+++HardwareReport worker started+++</source>
        <translation>+++Запущен обработчик HardwareReport+++</translation>
    </message>
    <message>
        <source>+++TrafficCounterWorker worker started+++</source>
        <translation>+++Запущен обработчик TrafficCounterWorker+++</translation>
    </message>
    <message>
        <source>+++TarvikReport worker started+++</source>
        <translation>+++Запущен обработчик TarvikReport+++</translation>
    </message>
    <message>
        <source>+++TransferReport worker started+++</source>
        <translation>+++Запущен обработчик TransferReport+++</translation>
    </message>
</context>
</TS>
