<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>first</name>
    <message>
        <source>Hello</source>
        <translation>Olá (first)</translation>
    </message>
</context>
</TS>
