<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>G3</name>
    <message>
        <source>Payment in 3 steps</source>
        <translation>Оплата в 3 шага</translation>
    </message>
</context>
</TS>
