<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AdminForm</name>
    <message>
        <source>Administration zone</source>
        <translation>Зона администрирования</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Encashment</source>
        <translation>Инкассация</translation>
    </message>
    <message>
        <source>Test receipt</source>
        <translation>Тестовый
 чек</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>View database</source>
        <translation>Просмотреть
платежи</translation>
    </message>
    <message>
        <source>Request logs</source>
        <translation>Отправить
 логи</translation>
    </message>
    <message>
        <source>Restart interface</source>
        <translation>Перезапусть 
интерфейс</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Перезагрузка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Current date:</source>
        <translation>Текущее время:</translation>
    </message>
</context>
<context>
    <name>AdminInfoForm</name>
    <message>
        <source>Tarvik technical state</source>
        <translation>Техническое состояние терминала</translation>
    </message>
    <message>
        <source>Terminal overview</source>
        <translation>Общий статус</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
    </message>
    <message>
        <source>Coin acceptor</source>
        <translation>Монетоприемник</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Модем</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Мониторинг</translation>
    </message>
    <message>
        <source>Payment service</source>
        <translation>Проводящий сервис</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Сервис обновлений</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Payments in error </source>
        <translation>Платежей с ошибками </translation>
    </message>
    <message>
        <source>. Payments pending </source>
        <translation>. Платежей в ожидании </translation>
    </message>
</context>
<context>
    <name>LogsForm</name>
    <message>
        <source>Logs day count for send</source>
        <translation>Логи за сколько дней</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Выберите диск</translation>
    </message>
    <message>
        <source>Add comment</source>
        <translation>Добавьте комментарий</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Save to drive</source>
        <translation>Сохранить на диск</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Подготовить</translation>
    </message>
    <message>
        <source>Logs now preparing(stage 1)</source>
        <translation>Логи готовятся (этап 1)</translation>
    </message>
    <message>
        <source>Logs prepared</source>
        <translation>Логи подготовлены</translation>
    </message>
    <message>
        <source>. Complete size: </source>
        <translation>. Общий размер: </translation>
    </message>
    <message>
        <source>Last logs was not prepared(with error) </source>
        <translation>Логи не подготовлены (ошибка) </translation>
    </message>
    <message>
        <source>Logs saved to %1</source>
        <translation>Логи сохранены в %1</translation>
    </message>
    <message>
        <source>Logs not saved to %1</source>
        <translation>Логи не сохранены в %1</translation>
    </message>
    <message>
        <source>No writable drive under %1</source>
        <translation>Нет доступного для записи диска в %1</translation>
    </message>
</context>
<context>
    <name>PaySearchForm</name>
    <message>
        <source>Payment ID</source>
        <translation>Номер платежа</translation>
    </message>
    <message>
        <source>Provider ID</source>
        <translation>Поставщик</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Сумма</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Post date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Данные</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>С ошибкой</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>В обработке</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Payment search</source>
        <translation>Поиск платежей</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Отправитель</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Rejection statistic</source>
        <translation>Статистика отказов</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Поставщик</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>Номер транзакции</translation>
    </message>
    <message>
        <source>Date/time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Комиссия</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>К зачислению</translation>
    </message>
    <message>
        <source>Turn into error</source>
        <translation>Перевести в ошибку</translation>
    </message>
    <message>
        <source>Update state</source>
        <translation>Обновить состояние</translation>
    </message>
</context>
</TS>
