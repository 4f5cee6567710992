<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>late</name>
    <message>
        <source>Hello</source>
        <translation>Olá (late)</translation>
    </message>
</context>
</TS>
