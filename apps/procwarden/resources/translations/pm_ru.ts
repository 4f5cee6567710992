<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>SchemaUpdater</name>
    <message>
        <source>Start update databases structure</source>
        <translation>Начало обновления структуры баз данных</translation>
    </message>
    <message>
        <source>Update databases structure complete</source>
        <translation>Обновление структуры баз данных завершено</translation>
    </message>
    <message>
        <source>Start update db '%1' from v%2 to v%3</source>
        <translation>Начало обновления БД '%1' с версии %2 до версии %3</translation>
    </message>
    <message>
        <source>Update db '%1' complete</source>
        <translation>Обновление БД '%1' завершено</translation>
    </message>
    <message>
        <source>Update db '%1' failed</source>
        <translation>Ошибка обновления БД '%1'</translation>
    </message>
</context>
<context>
    <name>TransferData</name>
    <message>
        <source>Started backup db '%1' v%2</source>
        <translation>Начат бэкап БД '%1' версии %2</translation>
    </message>
    <message>
        <source>Backup db '%1' v%2 complete</source>
        <translation>Бэкап БД '%1' версии %2 завершен</translation>
    </message>
    <message>
        <source>Start restore db '%1'</source>
        <translation>Начало восстановления БД '%1'</translation>
    </message>
    <message>
        <source>Error restore db '%1': db file can not open</source>
        <translation>Ошибка восстановления БД '%1': файл БД не открывается</translation>
    </message>
    <message>
        <source>Restore db '%1' v%2 complete</source>
        <translation>Восстановление БД '%1' версии %2 завершено</translation>
    </message>
    <message>
        <source>' compressed to '</source>
        <translation>' сжата в '</translation>
    </message>
    <message>
        <source>' don`t compressed to '</source>
        <translation>' не сжата в '</translation>
    </message>
</context>
</TS>
