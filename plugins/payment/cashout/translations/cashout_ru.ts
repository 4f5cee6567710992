<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Cashout</name>
    <message>
        <source>Sorry. Market research currently unavailable.</source>
        <translation>Извините. Маркетинговое исследование сейчас недоступно.</translation>
    </message>
    <message>
        <source>Sorry. Cashout is currently unavailable.</source>
        <translation>Извините. Выдача наличных сейчас недоступна.</translation>
    </message>
    <message>
        <source>Please try later.</source>
        <translation>Попробуйте позже.</translation>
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
        <source>The request is being processed. Please wait.</source>
        <translation>Обработка данных.
Пожалуйста, подождите.</translation>
    </message>
    <message>
        <source>Account balance is insufficient.</source>
        <translation>Недостаточно средств на счёте.</translation>
    </message>
    <message>
        <source>Amount too high.
Please choose a smaller amount</source>
        <translation>Сумма слишком велика.
Выберите меньшую сумму</translation>
    </message>
    <message>
        <source>Available notes cannot provide for that value.
Please choose another value.</source>
        <translation>Имеющимися купюрами нельзя выдать эту сумму.
Выберите другую сумму.</translation>
    </message>
    <message>
        <source>Service Fee is %1 which will be deducted from your account.</source>
        <translation>Комиссия составит %1 и будет списана с вашего счёта.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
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
        <source>Amount on hold (processing)</source>
        <translation>Блокировка суммы (обработка)</translation>
    </message>
    <message>
        <source>The request can not be  processed. Please try again later.</source>
        <translation>Ошибка выполнения запроса.
Попробуйте повторить позже.</translation>
    </message>
    <message>
        <source>Dispensing</source>
        <translation>Выдача</translation>
    </message>
    <message>
        <source>The participation fee can't be provided.
Please try again later.</source>
        <translation>Вознаграждение за участие не может быть выдано.
Попробуйте позже.</translation>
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
        <source>The full amount could not be provided.
To receive the balance amount,
please try again.</source>
        <translation>Полную сумму выдать не удалось.
Чтобы получить остаток,
попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Delivery of participation fee %1</source>
        <translation>Выдача вознаграждения за участие %1</translation>
    </message>
    <message>
        <source>successful</source>
        <translation>выполнена</translation>
    </message>
    <message>
        <source> failed.
 please try again</source>
        <translation> не выполнена.
 попробуйте ещё раз</translation>
    </message>
    <message>
        <source>Thank you for participating.</source>
        <translation>Спасибо за участие.</translation>
    </message>
    <message>
        <source>Transfer ID</source>
        <translation>Номер перевода</translation>
    </message>
</context>
<context>
    <name>C6gate</name>
    <message>
        <source>en-EN</source>
        <translation>ru-RU</translation>
    </message>
</context>
<context>
    <name>C6OpenApi</name>
    <message>
        <source>Amount on hold (pending)</source>
        <translation>Блокировка суммы для выдачи</translation>
    </message>
</context>
<context>
    <name>Interview</name>
    <message>
        <source>Please wait.</source>
        <translation>Пожалуйста ждите.</translation>
    </message>
    <message>
        <source>Next question</source>
        <translation>Следующий вопрос</translation>
    </message>
    <message>
        <source>Previous question</source>
        <translation>Предыдущий вопрос</translation>
    </message>
</context>
<context>
    <name>EnterOPTProcess</name>
    <message>
        <source>One-time password being sent
to the entered phone number.
Please wait</source>
        <translation>На ваш телефон будет выслан одноразовый пароль.
Пожалуйста, подождите.</translation>
    </message>
    <message>
        <source>The request is being processed. Please wait.</source>
        <translation>Обработка данных.
Пожалуйста, подождите.</translation>
    </message>
    <message>
        <source>Enter one time password</source>
        <translation>Введите одноразовый пароль</translation>
    </message>
    <message>
        <source>Request password again</source>
        <translation>Запросить пароль еще раз</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>The request can not be  processed. Please try again later.</source>
        <translation>Ошибка выполнения запроса.
Попробуйте повторить позже.</translation>
    </message>
</context>
</TS>
