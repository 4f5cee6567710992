<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Tarvik</name>
    <message>
        <source>Tarvik Interface</source>
        <translation>Интерфейс Tarvik</translation>
    </message>
    <message>
        <source>Initialize databases</source>
        <translation>Инициализация баз данных</translation>
    </message>
    <message>
        <source>Initialize forms</source>
        <translation>Инициализация форм</translation>
    </message>
    <message>
        <source>Initialize devices</source>
        <translation>Инициализация устройств</translation>
    </message>
    <message>
        <source>The terminal will start in a few minutes</source>
        <translation>Терминал начнёт работу через несколько минут</translation>
    </message>
    <message>
        <source>Init devices...</source>
        <translation>Инициализация устройств...</translation>
    </message>
    <message>
        <source>The terminal will restart now</source>
        <translation>Терминал сейчас будет перезапущен</translation>
    </message>
    <message>
        <source>Suspended by another service</source>
        <translation>Приостановлен другой службой</translation>
    </message>
    <message>
        <source>Bill validator error</source>
        <translation>Ошибка купюроприёмника</translation>
    </message>
    <message>
        <source>Database empty or error</source>
        <translation>База данных пуста или повреждена</translation>
    </message>
    <message>
        <source>Payment store refuses writes</source>
        <translation>Хранилище платежей не принимает запись</translation>
    </message>
    <message>
        <source>Fiscal printer error</source>
        <translation>Ошибка фискального регистратора</translation>
    </message>
    <message>
        <source>Now state payment</source>
        <translation>Приём платежей</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Сервис временно недоступен</translation>
    </message>
    <message>
        <source>&lt;center style="color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;"&gt;Still due&lt;/center&gt;&lt;center style="color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;"&gt;</source>
        <translation>&lt;center style="color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;"&gt;Осталось оплатить&lt;/center&gt;&lt;center style="color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;"&gt;</translation>
    </message>
    <message>
        <source>&lt;/center&gt;</source>
        <translation>&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Thank you</source>
        <translation>Спасибо</translation>
    </message>
    <message>
        <source>Thank you for using "%1"
payment service</source>
        <translation>Спасибо, что воспользовались
платёжным сервисом «%1»</translation>
    </message>
    <message>
        <source>Terminal info</source>
        <translation>Информация о терминале</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Главное меню</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Validator stacker</source>
        <translation>Накопитель купюроприёмника</translation>
    </message>
    <message>
        <source>Coinacceptor stacker</source>
        <translation>Накопитель монетоприёмника</translation>
    </message>
    <message>
        <source>Dispeneser rejector</source>
        <translation>Отбраковщик диспенсера</translation>
    </message>
    <message>
        <source>Recycler stacker</source>
        <translation>Накопитель ресайклера</translation>
    </message>
    <message>
        <source>Dispeneser cassette</source>
        <translation>Кассета диспенсера</translation>
    </message>
    <message>
        <source>Recycler cassette</source>
        <translation>Кассета ресайклера</translation>
    </message>
</context>
<context>
    <name>PaymentProccess</name>
    <message>
        <source>Unable to print receipt. Do you want to continue without a receipt?</source>
        <translation>Невозможно напечатать чек. Продолжить без чека?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Согласен</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Исправить</translation>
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
        <source>Validating input data.
Please, wait</source>
        <translation>Проверка введённых данных.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Min amount </source>
        <translation>Минимальная сумма </translation>
    </message>
    <message>
        <source>Your balance: </source>
        <translation>Ваш баланс: </translation>
    </message>
    <message>
        <source>To use the change, press &quot;Pay else&quot;.</source>
        <translation>Чтобы использовать сдачу, нажмите &quot;Оплатить ещё&quot;.</translation>
    </message>
    <message>
        <source>Otherwise, press &quot;Reset balance&quot;.</source>
        <translation>Иначе нажмите &quot;Сбросить баланс&quot;.</translation>
    </message>
    <message>
        <source>Reset
balance</source>
        <translation>Сбросить
баланс</translation>
    </message>
    <message>
        <source>Pay else</source>
        <translation>Оплатить ещё</translation>
    </message>
    <message>
        <source>Please wait while we confirming the transaction...</source>
        <translation>Подождите, идёт проверка платежа...</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Осталось %t</translation>
    </message>
    <message>
        <source>Error of payment</source>
        <translation>Ошибка платежа</translation>
    </message>
    <message>
        <source>Unable to confirm data</source>
        <translation>Не удалось проверить данные</translation>
    </message>
    <message>
        <source>Procceed</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Unable to confirm data. Do you want to procceed anyway?</source>
        <translation>Не удалось проверить данные. Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Payment is accepted without MTS acceptance</source>
        <translation>Платёж принят без подтверждения МТС</translation>
    </message>
    <message>
        <source>Payment can be credited to the account with a delay</source>
        <translation>Платёж может поступить на счёт с задержкой</translation>
    </message>
    <message>
        <source>Payment in progress.
Please, wait</source>
        <translation>Платёж выполняется.
Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Do you want a receipt?</source>
        <translation>Напечатать чек?</translation>
    </message>
    <message>
        <source>Wait for print receipt...</source>
        <translation>Подождите, печатается чек...</translation>
    </message>
    <message>
        <source>The rest of means</source>
        <translation>Остаток средств</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1 (your amount is %2)</source>
        <translation>Внимание!
Минимальная сумма платежа %1 (внесено %2)</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Добавить денег</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Продолжить &gt;</translation>
    </message>
</context>
<context>
    <name>Adminka</name>
    <message>
        <source>Default admin</source>
        <translation>Администратор по умолчанию</translation>
    </message>
    <message>
        <source>Default collector</source>
        <translation>Инкассатор по умолчанию</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Перезагрузка</translation>
    </message>
    <message>
        <source>Settings were changed.
Need to restart interface for applying</source>
        <translation>Настройки изменены.
Для применения нужен перезапуск интерфейса</translation>
    </message>
    <message>
        <source>Settings were changed.
Need to reboot terminal for applying</source>
        <translation>Настройки изменены.
Для применения нужна перезагрузка терминала</translation>
    </message>
    <message>
        <source>%1 is disconnected!
Check connection and try again</source>
        <translation>%1 отключен!
Проверьте подключение и повторите</translation>
    </message>
    <message>
        <source>%1 is not empty!
Unload it and try again</source>
        <translation>%1 не пуст!
Разгрузите его и повторите</translation>
    </message>
    <message>
        <source>The collection was not registered!
Try again</source>
        <translation>Инкассация не зарегистрирована!
Повторите попытку</translation>
    </message>
    <message>
        <source>No receipt was printed!
The kiosk has no printer ready to print</source>
        <translation>Чек не напечатан!
В терминале нет принтера, готового к печати</translation>
    </message>
    <message>
        <source>The reboot command could not be sent!
Try again later</source>
        <translation>Команду перезагрузки не удалось отправить!
Повторите позже</translation>
    </message>
    <message>
        <source>No process manager runs to restart the terminal!
The changes apply when the kiosk is started again</source>
        <translation>Процесс-менеджер не запущен: терминал некому перезагрузить!
Изменения вступят в силу при следующем запуске</translation>
    </message>
</context>
<context>
    <name>AdminHelper</name>
    <message>
        <source>Accepted notes</source>
        <translation>Принимаемые купюры</translation>
    </message>
    <message>
        <source>Accepted coins</source>
        <translation>Принимаемые монеты</translation>
    </message>
    <message>
        <source>Escrow</source>
        <translation>Купюра в эскроу</translation>
    </message>
    <message>
        <source>Stacked</source>
        <translation>Уложено</translation>
    </message>
    <message>
        <source>Connection succesful</source>
        <translation>Соединение успешно</translation>
    </message>
    <message>
        <source>Connection not succesful !!!</source>
        <translation>Соединение не удалось !!!</translation>
    </message>
    <message>
        <source>Count:%1%2%3Summ:%1%4%3</source>
        <translation>Кол-во:%1%2%3Сумма:%1%4%3</translation>
    </message>
    <message>
        <source>Coins:</source>
        <translation>Монеты:</translation>
    </message>
    <message>
        <source>Bills:</source>
        <translation>Купюры:</translation>
    </message>
    <message>
        <source>All cassettes is empty</source>
        <translation>Все кассеты пусты</translation>
    </message>
    <message>
        <source>Report by providers:</source>
        <translation>Отчёт по операторам:</translation>
    </message>
    <message>
        <source>%1 payment</source>
        <translation>платежей %1</translation>
    </message>
    <message>
        <source>Nominal     inserted | dispensed</source>
        <translation>Номинал     внесено | выдано</translation>
    </message>
    <message>
        <source>[b]Nominal[js]inserted | dispensed[/b]</source>
        <translation>[b]Номинал[js]внесено | выдано[/b]</translation>
    </message>
    <message>
        <source>These notes wasn't used to insert or dispense</source>
        <translation>Эти купюры не вошли во внесение или выдачу</translation>
    </message>
    <message>
        <source>Not registered operations with banknotes.</source>
        <translation>Неучтённые операции с купюрами.</translation>
    </message>
    <message>
        <source>Incassator operations:</source>
        <translation>Операции инкассатора:</translation>
    </message>
    <message>
        <source>Payment id: %1 %6Provider: "%2" %6Date: "%3" %6Amount: %4 %6Fields: 
%5 %6</source>
        <translation>Платёж: %1 %6Оператор: "%2" %6Дата: "%3" %6Сумма: %4 %6Поля: 
%5 %6</translation>
    </message>
    <message>
        <source>Not complited payments:</source>
        <translation>Незавершённые платежи:</translation>
    </message>
    <message>
        <source>Payment (%8): %1 %7Provider: "%2" %7Date: %3 %7Amount: %4 %7Commission: %5 %7Fields: 
%6 %7</source>
        <translation>Платёж (%8): %1 %7Оператор: "%2" %7Дата: %3 %7Сумма: %4 %7Комиссия: %5 %7Поля: 
%6 %7</translation>
    </message>
</context>
<context>
    <name>EncashmentPresenter</name>
    <message>
        <source>Coin acceptor</source>
        <translation>Монетоприёмник</translation>
    </message>
    <message>
        <source>Recycler</source>
        <translation>Ресайклер</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>%1: the device does not answer</source>
        <translation>%1: устройство не отвечает</translation>
    </message>
</context>
<context>
    <name>PaymentInfo</name>
    <message>
        <source>Payment info</source>
        <translation>Информация о платеже</translation>
    </message>
    <message>
        <source>New payment info</source>
        <translation>Новая проверка</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Terminal number (&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXX&lt;/span&gt;&lt;/b&gt;:xxxxx)</source>
        <translation>Номер терминала (&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXX&lt;/span&gt;&lt;/b&gt;:xxxxx)</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Номер пользователя</translation>
    </message>
    <message>
        <source>Terminal number (xxxx:&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXXX&lt;/span&gt;&lt;/b&gt;)</source>
        <translation>Номер терминала (xxxx:&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXXX&lt;/span&gt;&lt;/b&gt;)</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>Номер транзакции</translation>
    </message>
    <message>
        <source>Terminal number</source>
        <translation>Номер терминала</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
</context>
<context>
    <name>DispenserTextTables</name>
    <message>
        <source>Ready</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Сервисный режим</translation>
    </message>
    <message>
        <source>In error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Питание выключено</translation>
    </message>
    <message>
        <source>Is ok</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Low notes in cassette</source>
        <translation>Мало купюр в кассете</translation>
    </message>
    <message>
        <source>No notes in all cassette</source>
        <translation>Нет купюр ни в одной кассете</translation>
    </message>
    <message>
        <source>Rejector overflow</source>
        <translation>Отбраковщик переполнен</translation>
    </message>
    <message>
        <source>Is OK</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Sersor error</source>
        <translation>Ошибка датчика</translation>
    </message>
    <message>
        <source>Jam notes</source>
        <translation>Замятие купюр</translation>
    </message>
    <message>
        <source>Rejector not recognized</source>
        <translation>Отбраковщик не распознан</translation>
    </message>
    <message>
        <source>Cassette not recognized</source>
        <translation>Кассета не распознана</translation>
    </message>
    <message>
        <source>No notes in cassette</source>
        <translation>Нет купюр в кассете</translation>
    </message>
    <message>
        <source>Motor error</source>
        <translation>Ошибка мотора</translation>
    </message>
    <message>
        <source>Dispensing error</source>
        <translation>Ошибка выдачи</translation>
    </message>
    <message>
        <source>Empty reply for command</source>
        <translation>Пустой ответ на команду</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Внутренняя ошибка</translation>
    </message>
</context>
<context>
    <name>CassetteChangeRegister</name>
    <message>
        <source>cassette %1: %2</source>
        <translation>кассета %1: %2</translation>
    </message>
    <message>
        <source>Dispense not confirmed, session %1: %2 (%3)</source>
        <translation>Выдача не подтверждена, сессия %1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>PaymentState</name>
    <message>
        <source>Waiting to be sent</source>
        <translation>Ожидает отправки</translation>
    </message>
    <message>
        <source>Payment is waiting to be sent</source>
        <translation>Платёж ожидает отправки</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Проверяется</translation>
    </message>
    <message>
        <source>Request is being sent to the server</source>
        <translation>Запрос отправляется на сервер</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Отклонён</translation>
    </message>
    <message>
        <source>Payment was refused by the server</source>
        <translation>Платёж отклонён сервером</translation>
    </message>
    <message>
        <source>Not a payment</source>
        <translation>Не платёж</translation>
    </message>
    <message>
        <source>Payment number bound, not a payment</source>
        <translation>Граница номеров платежей, не платёж</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Проверен</translation>
    </message>
    <message>
        <source>Account was checked</source>
        <translation>Счёт проверен</translation>
    </message>
    <message>
        <source>Being paid</source>
        <translation>Проводится</translation>
    </message>
    <message>
        <source>Payment is being sent to the server</source>
        <translation>Платёж отправляется на сервер</translation>
    </message>
    <message>
        <source>Check failed</source>
        <translation>Ошибка проверки</translation>
    </message>
    <message>
        <source>Account check failed</source>
        <translation>Проверка счёта не удалась</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Принят</translation>
    </message>
    <message>
        <source>Payment was accepted, waiting for the final state</source>
        <translation>Платёж принят, ожидается окончательный статус</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Не проведён</translation>
    </message>
    <message>
        <source>Payment failed</source>
        <translation>Платёж не проведён</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Проведён</translation>
    </message>
    <message>
        <source>Payment is complete</source>
        <translation>Платёж проведён</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменён</translation>
    </message>
    <message>
        <source>Payment was cancelled</source>
        <translation>Платёж отменён</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Демо</translation>
    </message>
    <message>
        <source>Demo payment, not sent</source>
        <translation>Демонстрационный платёж, не отправлен</translation>
    </message>
    <message>
        <source>No amount</source>
        <translation>Без суммы</translation>
    </message>
    <message>
        <source>Payment without amount, not sent</source>
        <translation>Платёж без суммы, не отправлен</translation>
    </message>
    <message>
        <source>Data mismatch</source>
        <translation>Данные не совпадают</translation>
    </message>
    <message>
        <source>Payment data does not match, not sent. Check the terminal and transaction numbers on your receipt</source>
        <translation>Данные платежа не совпадают, платёж не отправлен. Проверьте номер терминала и номер транзакции по чеку</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестен</translation>
    </message>
    <message>
        <source>Payment state is unknown. Check the terminal and transaction numbers on your receipt</source>
        <translation>Статус платежа неизвестен. Проверьте номер терминала и номер транзакции по чеку</translation>
    </message>
</context>
</TS>
