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
    <message>
        <source>Files not replaced for lack of space. Waiting for next command.</source>
        <translation>Файлы не заменены: не хватает места на диске. Ожидание следующей команды.</translation>
    </message>
    <message>
        <source>Start update process</source>
        <translation>Начало процесса обновления</translation>
    </message>
    <message>
        <source>Start backup files</source>
        <translation>Начало резервного копирования файлов</translation>
    </message>
    <message>
        <source>Backing up existing files</source>
        <translation>Резервное копирование существующих файлов</translation>
    </message>
    <message>
        <source>Backup file &quot;%1&quot; to file &quot;%2&quot;</source>
        <translation>Резервная копия файла &quot;%1&quot; в файл &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Backup files complite</source>
        <translation>Резервное копирование файлов завершено</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; stopped</source>
        <translation>Программа &quot;%1&quot; остановлена</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; started</source>
        <translation>Программа &quot;%1&quot; запущена</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; is not stopped yet</source>
        <translation>Программа &quot;%1&quot; ещё не остановлена</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; is not started yet</source>
        <translation>Программа &quot;%1&quot; ещё не запущена</translation>
    </message>
    <message>
        <source>the backup copy could not be put in its folder</source>
        <translation>резервную копию не удалось поместить в её папку</translation>
    </message>
    <message>
        <source>Start operation with program before update</source>
        <translation>Начало действий с программами перед обновлением</translation>
    </message>
    <message>
        <source>Actions with the programs before upgrade files.</source>
        <translation>Действия с программами перед обновлением файлов.</translation>
    </message>
    <message>
        <source>Waiting for stop programs to update files.</source>
        <translation>Ожидание остановки программ для обновления файлов.</translation>
    </message>
    <message>
        <source>All operation with program before update complite</source>
        <translation>Все действия с программами перед обновлением завершены</translation>
    </message>
    <message>
        <source>Copy new files and rewrite old files</source>
        <translation>Копирование новых файлов и замена старых</translation>
    </message>
    <message>
        <source>Rewrite </source>
        <translation>Замена </translation>
    </message>
    <message>
        <source>Create </source>
        <translation>Создание </translation>
    </message>
    <message>
        <source>file &quot;%1&quot; %2</source>
        <translation>файла &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>is Ok</source>
        <translation>выполнено</translation>
    </message>
    <message>
        <source>no make</source>
        <translation>не выполнено</translation>
    </message>
    <message>
        <source>Files not replaced: %1</source>
        <translation>Файлы не заменены: %1</translation>
    </message>
    <message>
        <source>the backup of the files is not whole</source>
        <translation>резервная копия файлов неполна</translation>
    </message>
    <message>
        <source>Copy new files complite</source>
        <translation>Копирование новых файлов завершено</translation>
    </message>
    <message>
        <source>Start operation with program after update</source>
        <translation>Начало действий с программами после обновления</translation>
    </message>
    <message>
        <source>Actions with the programs after upgrade files.</source>
        <translation>Действия с программами после обновления файлов.</translation>
    </message>
    <message>
        <source>Waiting for run programs after update files.</source>
        <translation>Ожидание запуска программ после обновления файлов.</translation>
    </message>
    <message>
        <source>All operation with program after update complite</source>
        <translation>Все действия с программами после обновления завершены</translation>
    </message>
    <message>
        <source>Update files complite</source>
        <translation>Обновление файлов завершено</translation>
    </message>
    <message>
        <source>copied to forUpdate</source>
        <translation>скопирован в forUpdate</translation>
    </message>
    <message>
        <source>Program is not running. Need reboot PC !!!</source>
        <translation>Программа не запущена. Требуется перезагрузка ПК !!!</translation>
    </message>
    <message>
        <source>Start operation with program before restore</source>
        <translation>Начало действий с программами перед восстановлением</translation>
    </message>
    <message>
        <source>Actions with the programs before restore files.</source>
        <translation>Действия с программами перед восстановлением файлов.</translation>
    </message>
    <message>
        <source>Waiting for stop programs to restore files.</source>
        <translation>Ожидание остановки программ для восстановления файлов.</translation>
    </message>
    <message>
        <source>All operation with program before restore complite</source>
        <translation>Все действия с программами перед восстановлением завершены</translation>
    </message>
    <message>
        <source>Start restore files to date</source>
        <translation>Начало восстановления файлов на дату</translation>
    </message>
    <message>
        <source>Start restore files.</source>
        <translation>Начало восстановления файлов.</translation>
    </message>
    <message>
        <source>Restore of &quot;%1&quot; refused</source>
        <translation>Восстановление &quot;%1&quot; отклонено</translation>
    </message>
    <message>
        <source>Restore &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>Восстановление &quot;%1&quot; в &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Files not restored: %1</source>
        <translation>Файлы не восстановлены: %1</translation>
    </message>
    <message>
        <source>Start operation with program after restore</source>
        <translation>Начало действий с программами после восстановления</translation>
    </message>
    <message>
        <source>Actions with the programs after restore files.</source>
        <translation>Действия с программами после восстановления файлов.</translation>
    </message>
    <message>
        <source>Waiting for run programs after restore files.</source>
        <translation>Ожидание запуска программ после восстановления файлов.</translation>
    </message>
    <message>
        <source>All operation with program after restore complite</source>
        <translation>Все действия с программами после восстановления завершены</translation>
    </message>
    <message>
        <source>Restore complite</source>
        <translation>Восстановление завершено</translation>
    </message>
    <message>
        <source>Restore files complite. Waiting for next command.</source>
        <translation>Восстановление файлов завершено. Ожидание следующей команды.</translation>
    </message>
    <message>
        <source>Error backup file &quot;%1&quot; to file &quot;%2&quot;: %3</source>
        <translation>Ошибка резервного копирования файла &quot;%1&quot; в файл &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>Interrupted copy of new files found (%1 files): the files were put in place</source>
        <translation>Найдено прерванное копирование новых файлов (файлов: %1): файлы установлены</translation>
    </message>
    <message>
        <source>Interrupted copy of new files found (%1 files): the old files were put back, the update is applied again</source>
        <translation>Найдено прерванное копирование новых файлов (файлов: %1): старые файлы возвращены, обновление будет применено снова</translation>
    </message>
    <message>
        <source>Interrupted copy of new files found (%1 files staged): the staged files were removed, the update is applied again</source>
        <translation>Найдено прерванное копирование новых файлов (подготовлено файлов: %1): подготовленные файлы удалены, обновление будет применено снова</translation>
    </message>
</context>
</TS>
