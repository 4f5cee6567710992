<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>PaymentBase</name>
    <message>
        <source>Fee of </source>
        <translation>Taxa de </translation>
    </message>
    <message>
        <source>Fix </source>
        <translation>Consertar </translation>
    </message>
    <message>
        <source>Min amount </source>
        <translation>Quantidade mínima </translation>
    </message>
    <message>
        <source>Minimum </source>
        <translation>Mínimo </translation>
    </message>
    <message>
        <source>No fee!</source>
        <translation>Sem taxa!</translation>
    </message>
    <message>
        <source>The rest of means</source>
        <translation>O resto dos meios</translation>
    </message>
</context>
</TS>
