<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Pin</name>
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
        <source>Check available vouchers.
Please, wait</source>
        <translation>Проверка доступных ваучеров.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Sorry, currently there are no available vouchers.</source>
        <translation>Извините, сейчас нет доступных ваучеров. </translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Попробуйте повторить позже.</translation>
    </message>
    <message>
        <source>The following vouchers are available for purchase</source>
        <translation>Для покупки доступны следующие ваучеры</translation>
    </message>
    <message>
        <source>Was not successful to get a list of available vouchers.</source>
        <translation>Не удалось получить список доступных ваучеров. </translation>
    </message>
    <message>
        <source>At this time payment can not be paid.
 Please take a receipt and call to technical support %1
 We apologize for the inconvenience.
</source>
        <translation>В данный момент платёж не может быть проведён.
 Возьмите чек и позвоните в техническую поддержку %1
 Приносим извинения за неудобства.
</translation>
    </message>
</context>
</TS>
