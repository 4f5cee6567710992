<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Quendal_cashout</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation>Извините</translation>
    </message>
    <message>
        <source>Hardware error</source>
        <translation>Ошибка оборудования</translation>
    </message>
    <message>
        <source>Dispenser not available</source>
        <translation>Диспенсер недоступен</translation>
    </message>
    <message>
        <source>Dispenser is empty.</source>
        <translation>Диспенсер пуст.</translation>
    </message>
    <message>
        <source>Cashout is currently unavailable.</source>
        <translation>Выдача наличных сейчас недоступна.</translation>
    </message>
    <message>
        <source>Credit Token Amount</source>
        <translation>Сумма токена</translation>
    </message>
    <message>
        <source>Cash out Amount</source>
        <translation>Сумма к выдаче</translation>
    </message>
    <message>
        <source>Available notes cannot provide for that amount. Please try later.</source>
        <translation>Имеющимися купюрами эту сумму выдать нельзя. Попробуйте позже.</translation>
    </message>
    <message>
        <source>Please wait for a receipt. The new barcode will be issued for your change &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Дождитесь чека. На сдачу &lt;b&gt;%1&lt;/b&gt; будет выдан новый штрихкод</translation>
    </message>
    <message>
        <source>PLEASE CONFIRM!</source>
        <translation>ПОДТВЕРДИТЕ!</translation>
    </message>
    <message>
        <source>Credit Token Number</source>
        <translation>Номер токена</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>The request is being processed. Please wait.</source>
        <translation>Запрос обрабатывается. Подождите.</translation>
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
        <source>Cashout is currently unavailable%1
 We apologize for the inconvenience.
</source>
        <translation>Выдача наличных сейчас недоступна%1
 Приносим извинения за неудобства.
</translation>
    </message>
    <message>
        <source>Dispensing</source>
        <translation>Выдача</translation>
    </message>
    <message>
        <source>The amount could not be provided.
Please try again.</source>
        <translation>Сумму выдать не удалось.
Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Amount dispensed</source>
        <translation>Сумма выдана</translation>
    </message>
    <message>
        <source>Please wait for a receipt. The new barcode will be issued for your change %1</source>
        <translation>Дождитесь чека. На сдачу %1 будет выдан новый штрихкод</translation>
    </message>
    <message>
        <source>Amount not dispensed</source>
        <translation>Сумма не выдана</translation>
    </message>
    <message>
        <source>Credit token is being printed...</source>
        <translation>Печатается токен...</translation>
    </message>
    <message>
        <source>Wait for print receipt...</source>
        <translation>Дождитесь печати чека...</translation>
    </message>
    <message>
        <source>Not paid out</source>
        <translation>Не выдано</translation>
    </message>
</context>
</TS>
