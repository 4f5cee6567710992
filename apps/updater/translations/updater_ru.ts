<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>UpdateManager</name>
    <message>
        <source>Service is ready to work.</source>
        <translation>Служба готова к работе.</translation>
    </message>
    <message>
        <source>Start load description file - %1 (attempt %2/%3)</source>
        <translation>Загрузка файла описания - %1 (попытка %2/%3)</translation>
    </message>
    <message>
        <source>Loading description files failed. Waiting for next command.</source>
        <translation>Загрузка файлов описания не удалась. Ожидание следующей команды.</translation>
    </message>
    <message>
        <source>Loading description files complite. Waiting for next command.</source>
        <translation>Загрузка файлов описания завершена. Ожидание следующей команды.</translation>
    </message>
    <message>
        <source>Loading files. %1% complite (%2/%3)</source>
        <translation>Загрузка файлов. Выполнено %1% (%2/%3)</translation>
    </message>
    <message>
        <source>Loading files complite. Waiting for next command.</source>
        <translation>Загрузка файлов завершена. Ожидание следующей команды.</translation>
    </message>
    <message>
        <source>Update files complite. Waiting for next command.</source>
        <translation>Обновление файлов завершено. Ожидание следующей команды.</translation>
    </message>
</context>
</TS>
