<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>MonHandler</name>
    <message>
        <source>+++PingReport worker started+++</source>
        <translation>+++Trabalhador PingReport iniciado+++</translation>
    </message>
    <message>
        <source>+++CommandReport worker started+++</source>
        <translation>+++Trabalhador CommandReport iniciado+++</translation>
    </message>
    <message>
        <source>+++OneTimeWork worker started+++</source>
        <translation>+++Trabalhador OneTimeWork iniciado+++</translation>
    </message>
    <message>
        <source>+++EventReport worker started+++</source>
        <translation>+++Trabalhador EventReport iniciado+++</translation>
    </message>
    <message>
        <source>+++EncashmentReport worker started+++</source>
        <translation>+++Trabalhador EncashmentReport iniciado+++</translation>
    </message>
    <message>
        <source>+++HardwareReport worker started+++</source>
        <translation>+++Trabalhador HardwareReport iniciado+++</translation>
    </message>
    <message>
        <source>+++TrafficCounterWorker worker started+++</source>
        <translation>+++Trabalhador TrafficCounterWorker iniciado+++</translation>
    </message>
    <message>
        <source>+++TarvikReport worker started+++</source>
        <translation>+++Trabalhador TarvikReport iniciado+++</translation>
    </message>
    <message>
        <source>+++TransferReport worker started+++</source>
        <translation>+++Trabalhador TransferReport iniciado+++</translation>
    </message>
</context>
</TS>
