<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Keyboard</name>
    <message>
        <location filename="../keyboard.cpp" line="351" />
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../keyboard.cpp" line="353" />
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
</context>
</TS>