<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>InternetWatcher</name>
    <message>
        <source>Internet w/o custom connection</source>
        <translation>Интернет без своего подключения</translation>
    </message>
    <message>
        <source>Using custom connection %1</source>
        <translation>Используется подключение %1</translation>
    </message>
    <message>
        <source>Using GPRS modem to connect</source>
        <translation>Подключение через GPRS-модем</translation>
    </message>
    <message>
        <source>Tuning APN for %1</source>
        <translation>Настройка APN для %1</translation>
    </message>
    <message>
        <source>Can&apos;t find information of mobile operator %1.</source>
        <translation>Нет данных о мобильном операторе %1.</translation>
    </message>
    <message>
        <source>Trying connect to GPRS</source>
        <translation>Подключение к GPRS</translation>
    </message>
</context>
<context>
    <name>QCommandExecuter</name>
    <message>
        <source>Creating CmdWrkInterface</source>
        <translation>Создаем CmdWrkInterface</translation>
    </message>
    <message>
        <source>Creating CmdSettings</source>
        <translation>Создаем CmdSettings</translation>
    </message>
    <message>
        <source>Creating CmdRegistry</source>
        <translation>Создаем CmdRegistry</translation>
    </message>
    <message>
        <source>Creating CmdService</source>
        <translation>Создаем CmdService</translation>
    </message>
    <message>
        <source>Creating CmdProcess</source>
        <translation>Создаем CmdProcess</translation>
    </message>
    <message>
        <source>Creating CmdWatch</source>
        <translation>Создаем CmdWatch</translation>
    </message>
    <message>
        <source>Creating CmdScreenShot</source>
        <translation>Создаем CmdScreenShot</translation>
    </message>
</context>
<context>
    <name>QNightlyWork</name>
    <message>
        <source>send reboot signal</source>
        <translation>отправлен сигнал перезагрузки</translation>
    </message>
    <message>
        <source>monitorOff command send</source>
        <translation>команда monitorOff отправлена</translation>
    </message>
    <message>
        <source>monitorOn command send</source>
        <translation>команда monitorOn отправлена</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Splashscren, TransferConfig, UpdateDb, Portprobe will not work, because %1 is/are running</source>
        <translation>Splashscren, TransferConfig, UpdateDb, Portprobe не будут запущены, так как процесс/процессы %1 выполняется/выполняются</translation>
    </message>
    <message>
        <source>Skip update databases (no found rule)</source>
        <translation>Пропуск обновления БД (правила обновления не найдены)</translation>
    </message>
    <message>
        <source>not exists, no transfer needed</source>
        <translation>не найден, перенос не нужен</translation>
    </message>
</context>
<context>
    <name>QPMThread</name>
    <message>
        <source>Start Monitoring</source>
        <translation>Запуск мониторинга</translation>
    </message>
    <message>
        <source>Start Gate</source>
        <translation>Запуск шлюза</translation>
    </message>
    <message>
        <source>Start Interface</source>
        <translation>Запуск интерфейса</translation>
    </message>
    <message>
        <source>Update database</source>
        <translation>Обновление баз данных</translation>
    </message>
    <message>
        <source>Start device detector</source>
        <translation>Запуск поиска оборудования</translation>
    </message>
    <message>
        <source>Load plugins</source>
        <translation>Загрузка плагинов</translation>
    </message>
    <message>
        <source>Connect with internet</source>
        <translation>Соединение с интернетом</translation>
    </message>
    <message>
        <source>Process Manager</source>
        <translation>Менеджер процессов</translation>
    </message>
    <message>
        <source>Error loading database plugin. Exit from programm</source>
        <translation>Ошибка загрузки плагина БД. Выход из программы</translation>
    </message>
    <message>
        <source>Loading db plugin complite</source>
        <translation>Загрузка плагина БД выполнена</translation>
    </message>
    <message>
        <source>Loading modem plugin complite</source>
        <translation>Загрузка плагина модема выполнена</translation>
    </message>
    <message>
        <source>Error loading modem plugin</source>
        <translation>Ошибка загрузки плагина модема</translation>
    </message>
    <message>
        <source>Loading watchdog plugin complite</source>
        <translation>Загрузка плагина сторожевика выполнена</translation>
    </message>
    <message>
        <source>Error loading watchdog plugin</source>
        <translation>Ошибка загрузки плагина сторожевика</translation>
    </message>
    <message>
        <source>Error connect to database. Exit from programm</source>
        <translation>Ошибка соединения с БД. Выход из программы</translation>
    </message>
    <message>
        <source>db connection succesfull</source>
        <translation>Подключение к БД прошло успешно</translation>
    </message>
    <message>
        <source>Error truncate table CommandQueue.</source>
        <translation>Ошибка очистки таблицы CommandQueue</translation>
    </message>
    <message>
        <source>Warning! The terminal time is broken.</source>
        <translation>Внимание! На терминале установленно не верное время.</translation>
    </message>
    <message>
        <source>GPRS is not used</source>
        <translation>GPRS не используется</translation>
    </message>
    <message>
        <source>Creating QCommandExecuter</source>
        <translation>Создаем QCommandExecuter</translation>
    </message>
    <message>
        <source>Using GPRS</source>
        <translation>Используется GPRS</translation>
    </message>
</context>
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
        <source>Start update db &apos;%1&apos; from v%2 to v%3</source>
        <translation>Начало обновления БД &apos;%1&apos; с версии %2 до версии %3</translation>
    </message>
    <message>
        <source>Update db &apos;%1&apos; complete</source>
        <translation>Обновление БД &apos;%1&apos; завершено</translation>
    </message>
    <message>
        <source>Update db &apos;%1&apos; failed</source>
        <translation>Ошибка обновления БД &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>TransferData</name>
    <message>
        <source>Started backup db &apos;%1&apos; v%2</source>
        <translation>Начат бэкап БД &apos;%1&apos; версии %2</translation>
    </message>
    <message>
        <source>Backup db &apos;%1&apos; v%2 complete</source>
        <translation>Бэкап БД &apos;%1&apos; версии %2 завершен</translation>
    </message>
    <message>
        <source>Start restore db &apos;%1&apos;</source>
        <translation>Начало восстановления БД &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Error restore db &apos;%1&apos;: db file can not open</source>
        <translation>Ошибка восстановления БД &apos;%1&apos;: файл БД не открывается</translation>
    </message>
    <message>
        <source>Restore db &apos;%1&apos; v%2 complete</source>
        <translation>Восстановление БД &apos;%1&apos; версии %2 завершено</translation>
    </message>
    <message>
        <source>&apos; compressed to &apos;</source>
        <translation>&apos; сжата в &apos;</translation>
    </message>
    <message>
        <source>&apos; don`t compressed to &apos;</source>
        <translation>&apos; не сжата в &apos;</translation>
    </message>
</context>
</TS>
