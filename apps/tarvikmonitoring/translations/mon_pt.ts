<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>WorkingThread</name>
    <message>
        <source>Abnormal termination!!!</source>
        <translation>Finalização anormal !!!</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoramento</translation>
    </message>
    <message>
        <source>Monitoring started</source>
        <translation>Monitoramento iniciado</translation>
    </message>
</context>
</TS>
