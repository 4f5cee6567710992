<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QObject</name>
    <message>
        <source>version</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>The owner of the terminal</source>
        <translation>Владелец терминала</translation>
    </message>
    <message>
        <source>Point number</source>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Адрес офиса</translation>
    </message>
    <message>
        <source>Support phone</source>
        <translation>Телефон диспетчера</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Loading </source>
        <translation>Запуск </translation>
    </message>
    <message>
        <source>Registraion</source>
        <translation>Запускается</translation>
    </message>
    <message>
        <source>Start step '%1'</source>
        <translation>Выполняется '%1'</translation>
    </message>
    <message>
        <source>Step '%1' complite. %2</source>
        <translation>'%1' завершено. %2</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Завершение инициализации</translation>
    </message>
</context>
<context>
    <name>WorkerView</name>
    <message>
        <source>Waiting</source>
        <translation>Ожидание</translation>
    </message>
</context>
</TS>
