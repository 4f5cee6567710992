<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Tokenvend</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Осталось %t</translation>
    </message>
    <message>
        <source>Please, wait</source>
        <translation>Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>There is a fee.
Please, wait</source>
        <translation>Взимается комиссия.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>At this time payment can not be paid.
%2 Please take a receipt and call to technical support %1
 We apologize for the inconvenience.
</source>
        <translation>В данный момент платёж не может быть проведён.
%2 Возьмите чек и позвоните в техническую поддержку %1
 Приносим извинения за неудобства.
</translation>
    </message>
</context>
</TS>
