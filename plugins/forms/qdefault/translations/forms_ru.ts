<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Keyboard</name>
    <message>
        <location filename="../keyboard.cpp" line="351" />
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../keyboard.cpp" line="353" />
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
</TS>