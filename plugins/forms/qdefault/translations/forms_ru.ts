<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ru_RU">
<context>
    <name>Keyboard</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>WgtCashout15</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Оплатить</translation>
    </message>
</context>
<context>
    <name>WgtCashout17</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Оплатить</translation>
    </message>
</context>
<context>
    <name>WgtChangeProvider15</name>
    <message>
        <source>WARNING!
The entered data possibly belongs to another provider. You can change the provider or continue without change.</source>
        <translation>ВНИМАНИЕ!
Введённые данные возможно принадлежат другому поставщику услуг. Вы можете изменить поставщика или оставить как есть.</translation>
    </message>
    <message>
        <source>Continue without change</source>
        <translation>Оставить как есть</translation>
    </message>
    <message>
        <source>Change provider</source>
        <translation>Изменить поставщика услуг</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>WgtChangeProvider17</name>
    <message>
        <source>WARNING!
The entered data possibly belongs to another provider. You can change the provider or continue without change.</source>
        <translation>ВНИМАНИЕ!
Введённые данные возможно принадлежат другому поставщику услуг. Вы можете изменить поставщика или оставить как есть.</translation>
    </message>
    <message>
        <source>Continue without change</source>
        <translation>Оставить как есть</translation>
    </message>
    <message>
        <source>Change provider</source>
        <translation>Изменить поставщика услуг</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>WgtComplete15</name>
    <message>
        <source>Thank you</source>
        <translation>Спасибо за платеж</translation>
    </message>
    <message>
        <source>WARNING! The receipt is your only confirmation of payment. Please keep your receipt</source>
        <translation>ВНИМАНИЕ! Чек является единственным документом, подтверждающим Ваш платёж. Сохраняйте чек до момента поступления денег на Ваш счёт/номер/договор</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>WgtComplete17</name>
    <message>
        <source>Thank you</source>
        <translation>Спасибо за платеж</translation>
    </message>
    <message>
        <source>WARNING! The receipt is your only confirmation of payment. Please keep your receipt</source>
        <translation>ВНИМАНИЕ! Чек является единственным документом, подтверждающим Ваш платёж. Сохраняйте чек до момента поступления денег на Ваш счёт/номер/договор</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>WgtPaymentButtons</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Пред. страница</translation>
    </message>
</context>
<context>
    <name>WgtPaymentButtons15</name>
    <message>
        <source>step of</source>
        <translation>шаг из</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующая
страница</translation>
    </message>
</context>
<context>
    <name>WgtPaymentButtons17</name>
    <message>
        <source>step of</source>
        <translation>шаг из</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующая
страница</translation>
    </message>
</context>
<context>
    <name>WgtPaymentNumber</name>
    <message>
        <source>Step </source>
        <translation>Шаг </translation>
    </message>
    <message>
        <source> of </source>
        <translation> из </translation>
    </message>
    <message>
        <source>Admin zone</source>
        <translation>Админка</translation>
    </message>
</context>
<context>
    <name>WgtPaymentNumber15</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtPaymentNumber17</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtPaymentText</name>
    <message>
        <source>Step </source>
        <translation>Шаг </translation>
    </message>
    <message>
        <source> of </source>
        <translation> из </translation>
    </message>
</context>
<context>
    <name>WgtPaymentText15</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtPaymentText17</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtPostCheck</name>
    <message>
        <source>Provider name</source>
        <translation>Поставщик услуг</translation>
    </message>
</context>
<context>
    <name>WgtPostCheck15</name>
    <message>
        <source>Please confirm information entered</source>
        <translation>Проверьте правильность платёжных данных</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>В меню</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Подтверждаю</translation>
    </message>
</context>
<context>
    <name>WgtPostCheck17</name>
    <message>
        <source>Please confirm information entered</source>
        <translation>Проверьте правильность платёжных данных</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>В меню</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Подтверждаю</translation>
    </message>
</context>
<context>
    <name>WgtProgress15</name>
    <message>
        <source>Please, wait</source>
        <translation>Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>WgtProgress17</name>
    <message>
        <source>Please, wait</source>
        <translation>Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>WgtQuestion15</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtQuestion17</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtTarvik15</name>
    <message>
        <source>Inserted amount:</source>
        <translation>Внесённая сумма:</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>&lt;b&gt; Cash Handling Fee&lt;/b&gt;</source>
        <translation>&lt;b&gt; Комиссия&lt;/b&gt;</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>К оплате</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>К оплате</translation>
    </message>
    <message>
        <source>Test bill</source>
        <translation>Тестовая
купюра</translation>
    </message>
</context>
<context>
    <name>WgtTarvik17</name>
    <message>
        <source>Inserted amount:</source>
        <translation>Внесённая сумма:</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>&lt;b&gt; Cash Handling Fee&lt;/b&gt;</source>
        <translation>&lt;b&gt; Комиссия&lt;/b&gt;</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>К оплате</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>К оплате</translation>
    </message>
    <message>
        <source>Test bill</source>
        <translation>Тестовая
купюра</translation>
    </message>
</context>
<context>
    <name>WgtOffer15</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please read information below&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Пожалуйста, ознакомьтесь с информацией ниже&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtOffer17</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please read information below&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Пожалуйста, ознакомьтесь с информацией ниже&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>WgtProviderGroup15</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующая
страница</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>page of</source>
        <translation>стр из</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>WgtProviderGroup17</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующая
страница</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>page of</source>
        <translation>стр из</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>ProviderSearchForm15</name>
    <message>
        <source>Enter a few letters of the provider name</source>
        <translation>Введите несколько первых букв названия поставщика услуг</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>ProviderSearchForm17</name>
    <message>
        <source>Enter a few letters of the provider name</source>
        <translation>Введите несколько первых букв названия поставщика услуг</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>На главную</translation>
    </message>
</context>
<context>
    <name>WgtSelect15</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Terminal Info</source>
        <translation>Информация
о терминале</translation>
    </message>
    <message>
        <source>Payment Info</source>
        <translation>Информация
о платеже</translation>
    </message>
</context>
<context>
    <name>WgtSelect17</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Terminal Info</source>
        <translation>Информация
о терминале</translation>
    </message>
    <message>
        <source>Payment Info</source>
        <translation>Информация
о платеже</translation>
    </message>
</context>
<context>
    <name>ProviderSearchForm</name>
    <message>
        <source>Nothing was found. Try another search.</source>
        <translation>Ничего не найдено. Попробуйте другие значения поиска.</translation>
    </message>
</context>
<context>
    <name>WgtSelect</name>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>of</source>
        <translation>из</translation>
    </message>
</context>
<context>
    <name>NoWorkForm</name>
    <message>
        <source>version</source>
        <translation>версия</translation>
    </message>
    <message>
        <source>The owner of the terminal</source>
        <translation>Владелец терминала</translation>
    </message>
    <message>
        <source>INN</source>
        <translation>ИНН</translation>
    </message>
    <message>
        <source>TPIN</source>
        <translation>ТПИН</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Адрес офиса</translation>
    </message>
    <message>
        <source>Point number</source>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Support phone</source>
        <translation>Телефон поддержки</translation>
    </message>
</context>
</TS>