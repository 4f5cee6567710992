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
    <message>
        <source>step of</source>
        <translation>шаг из</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Next page &gt;</source>
        <translation>Следующая страница &gt;</translation>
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
    <message>
        <source>Admin
zone</source>
        <translation>Зона
админа</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Далее &gt;</translation>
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
    <message>
        <source>Please confirm information entered</source>
        <translation>Проверьте правильность введённых данных</translation>
    </message>
    <message>
        <source>&lt; Correct</source>
        <translation>&lt; Исправить</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> В меню</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Подтверждаю &gt;</translation>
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
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "К оплате".</translation>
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
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите "К оплате".</translation>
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
    <message>
        <source>Enter a few letters of the provider name:</source>
        <translation>Введите несколько первых букв названия поставщика услуг:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> В меню</translation>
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
    <message>
        <source> Search</source>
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
    <name>WgtProviderGroup</name>
    <message>
        <source>page of</source>
        <translation>стр из</translation>
    </message>
    <message>
        <source> Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> В меню</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Далее &gt;</translation>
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
<context>
    <name>AdminForm</name>
    <message>
        <source>Current date:</source>
        <translation>Текущая дата:</translation>
    </message>
</context>
<context>
    <name>AdminForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Encashment&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Инкассация&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Test receipt&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Тестовый чек&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Settings&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Настройки&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;View database&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Просмотр базы&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Request Logs&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Запрос логов&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reboot&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Перезагрузка&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Restart interface&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Перезапуск интерфейса&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Information&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Информация&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Administration zone</source>
        <translation>Зона администрирования</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>AdminForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Encashment&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Инкассация&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Test receipt&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Тестовый чек&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Settings&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Настройки&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;View database&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Просмотр базы&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Request Logs&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Запрос логов&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reboot&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Перезагрузка&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Restart interface&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Перезапуск интерфейса&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Information&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Информация&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Administration zone</source>
        <translation>Зона администрирования</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>AdminInfoForm</name>
    <message>
        <source>Payments in error </source>
        <translation>Платежей с ошибкой </translation>
    </message>
    <message>
        <source>. Payments pending </source>
        <translation>. Платежей в обработке </translation>
    </message>
</context>
<context>
    <name>AdminInfoForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Terminal overview</source>
        <translation>Общее состояние</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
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
        <translation>Платёжный сервис</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Coin acceptor</source>
        <translation>Монетоприёмник</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Tarvik technical state</source>
        <translation>Техническое состояние Tarvik</translation>
    </message>
</context>
<context>
    <name>AdminInfoForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Terminal overview</source>
        <translation>Общее состояние</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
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
        <translation>Платёжный сервис</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Coin acceptor</source>
        <translation>Монетоприёмник</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Tarvik technical state</source>
        <translation>Техническое состояние Tarvik</translation>
    </message>
</context>
<context>
    <name>AdminPassForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enter admin or encashment password</source>
        <translation>Введите пароль администратора или инкассатора</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>AdminPassForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enter admin or encashment password</source>
        <translation>Введите пароль администратора или инкассатора</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>BanknoteCountView</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>BanknoteEditView</name>
    <message>
        <source>Change</source>
        <translation>Сменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>CassetteEditView</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Выгрузить</translation>
    </message>
    <message>
        <source>Start fill</source>
        <translation>Начать заполнение</translation>
    </message>
    <message>
        <source>Stop fill</source>
        <translation>Остановить заполнение</translation>
    </message>
    <message>
        <source>Change banknote</source>
        <translation>Сменить купюру</translation>
    </message>
    <message>
        <source>Cassette is empty</source>
        <translation>Кассета пуста</translation>
    </message>
</context>
<context>
    <name>CassetteGroupView</name>
</context>
<context>
    <name>CassetteView</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Summ</source>
        <translation>Сумма</translation>
    </message>
</context>
<context>
    <name>EncashmentEdditionalOptions</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Additional options</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Print report by providers</source>
        <translation>Печатать отчёт по провайдерам</translation>
    </message>
    <message>
        <source>Print X-report</source>
        <translation>Печать X-отчёта</translation>
    </message>
    <message>
        <source>Print with Z-report</source>
        <translation>Печатать с Z-отчётом</translation>
    </message>
    <message>
        <source>Print Z-report</source>
        <translation>Печать Z-отчёта</translation>
    </message>
</context>
<context>
    <name>LogsForm</name>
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
    <name>LogsForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Подготовить</translation>
    </message>
    <message>
        <source>Save to drive</source>
        <translation>Сохранить на диск</translation>
    </message>
    <message>
        <source>Logs day count for send</source>
        <translation>Логи за сколько дней</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Выберите диск</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Комментарий</translation>
    </message>
</context>
<context>
    <name>LogsForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Подготовить</translation>
    </message>
    <message>
        <source>Save to drive</source>
        <translation>Сохранить на диск</translation>
    </message>
    <message>
        <source>Logs day count for send</source>
        <translation>Логи за сколько дней</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Выберите диск</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Комментарий</translation>
    </message>
</context>
<context>
    <name>NewEncashmentForm</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Encashment history</source>
        <translation>История инкассаций</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Register operation</source>
        <translation>Зарегистрировать</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Enter count banknote</source>
        <translation>Введите количество купюр</translation>
    </message>
    <message>
        <source>Current date:</source>
        <translation>Текущая дата:</translation>
    </message>
    <message>
        <source>Encashment from %1 to %2. Collector %3</source>
        <translation>Инкассация с %1 по %2. Инкассатор %3</translation>
    </message>
    <message>
        <source>Count banknotes:</source>
        <translation>Количество купюр:</translation>
    </message>
    <message>
        <source>Banknotes</source>
        <translation>Купюры</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Collector</source>
        <translation>Инкассатор</translation>
    </message>
    <message>
        <source>inserted</source>
        <translation>внесено</translation>
    </message>
    <message>
        <source>dispensed</source>
        <translation>выдано</translation>
    </message>
    <message>
        <source>All cassettes is empty</source>
        <translation>Все кассеты пусты</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Total count</source>
        <translation>Всего купюр</translation>
    </message>
    <message>
        <source>Total summ</source>
        <translation>Общая сумма</translation>
    </message>
    <message>
        <source>Cassettes state after encashment</source>
        <translation>Состояние кассет после инкассации</translation>
    </message>
</context>
<context>
    <name>NoWorkForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Сервис временно недоступен</translation>
    </message>
</context>
<context>
    <name>NoWorkForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Сервис временно недоступен</translation>
    </message>
</context>
<context>
    <name>NumberEditView</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>PaySearchForm</name>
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
        <source>Amount</source>
        <translation>Сумма</translation>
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
        <source>State</source>
        <translation>Состояние</translation>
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
<context>
    <name>PaySearchForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Payment search</source>
        <translation>Поиск платежей</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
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
        <source>Print</source>
        <translation>Печать</translation>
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
        <source>Rejection Statistic</source>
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
</context>
<context>
    <name>PaySearchForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Payment search</source>
        <translation>Поиск платежей</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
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
        <source>Print</source>
        <translation>Печать</translation>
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
        <source>Rejection Statistic</source>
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
</context>
<context>
    <name>StatisticOnUserTypeView</name>
    <message>
        <source>From customer</source>
        <translation>От клиента</translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation>-&gt;</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>To customer</source>
        <translation>Клиенту</translation>
    </message>
    <message>
        <source>From collectors</source>
        <translation>От инкассаторов</translation>
    </message>
    <message>
        <source>To collectors</source>
        <translation>Инкассаторам</translation>
    </message>
</context>
<context>
    <name>TotalStatisticView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Payment amount:</source>
        <translation>Сумма платежей:</translation>
    </message>
    <message>
        <source>Payment commission:</source>
        <translation>Комиссия:</translation>
    </message>
    <message>
        <source>From customers:</source>
        <translation>От клиентов:</translation>
    </message>
    <message>
        <source>To customers:</source>
        <translation>Клиентам:</translation>
    </message>
    <message>
        <source>From collectors:</source>
        <translation>От инкассаторов:</translation>
    </message>
    <message>
        <source>To collectors:</source>
        <translation>Инкассаторам:</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Current date:</source>
        <translation>Текущая дата:</translation>
    </message>
    <message>
        <source>Time: Terminal - </source>
        <translation>Время: терминал - </translation>
    </message>
    <message>
        <source>Printer - </source>
        <translation>принтер - </translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Португальский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Rubles</source>
        <translation>Рубли</translation>
    </message>
    <message>
        <source>Rands</source>
        <translation>Рэнды</translation>
    </message>
    <message>
        <source>KZT</source>
        <translation>Тенге</translation>
    </message>
    <message>
        <source>USD</source>
        <translation>USD</translation>
    </message>
    <message>
        <source>EUR</source>
        <translation>EUR</translation>
    </message>
    <message>
        <source>UAH</source>
        <translation>Гривны</translation>
    </message>
    <message>
        <source>ZMK</source>
        <translation>ZMK</translation>
    </message>
    <message>
        <source>MZN</source>
        <translation>MZN</translation>
    </message>
    <message>
        <source>Select payment system logo</source>
        <translation>Выберите логотип платёжной системы</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.bmp)</source>
        <translation>Изображения (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Select private key file</source>
        <translation>Выберите файл закрытого ключа</translation>
    </message>
    <message>
        <source>Private key (*private.key)</source>
        <translation>Закрытый ключ (*private.key)</translation>
    </message>
    <message>
        <source>Select public key file</source>
        <translation>Выберите файл открытого ключа</translation>
    </message>
    <message>
        <source>Public key (*public.key)</source>
        <translation>Открытый ключ (*public.key)</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>Add inspector</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Edit inspector</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete inspector</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Are you sure you want to delete</source>
        <translation>Вы действительно хотите удалить</translation>
    </message>
    <message>
        <source>The inspector was not saved.</source>
        <translation>Инкассатор не сохранён.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Валюта</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Enable sounds</source>
        <translation>Включить звуки</translation>
    </message>
    <message>
        <source>Auto update software</source>
        <translation>Автообновление ПО</translation>
    </message>
    <message>
        <source>Print payment bar code on receipt</source>
        <translation>Печатать штрих-код платежа на чеке</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Keyboard language</source>
        <translation>Язык клавиатуры</translation>
    </message>
    <message>
        <source>Denominations</source>
        <translation>Номиналы</translation>
    </message>
    <message>
        <source>Available denominations</source>
        <translation>Принимаемые номиналы</translation>
    </message>
    <message>
        <source>TOP providers</source>
        <translation>Популярные</translation>
    </message>
    <message>
        <source>Automatically to sort favorite providers</source>
        <translation>Сортировать популярных автоматически</translation>
    </message>
    <message>
        <source>Custom to sort popular providers</source>
        <translation>Сортировать популярных вручную</translation>
    </message>
    <message>
        <source>KKM</source>
        <translation>ККМ</translation>
    </message>
    <message>
        <source>Always print receipt</source>
        <translation>Всегда печатать чек</translation>
    </message>
    <message>
        <source>Automatic create Z-report</source>
        <translation>Автоматически снимать Z-отчёт</translation>
    </message>
    <message>
        <source>Time automatic create Z-report:</source>
        <translation>Время снятия Z-отчёта:</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>* Time at the terminal is different from time to printer. Specify the time at the terminal when it is necessary to create a Z-report.</source>
        <translation>* Время терминала отличается от времени принтера. Укажите время терминала, когда нужно снять Z-отчёт.</translation>
    </message>
    <message>
        <source>Current time:</source>
        <translation>Текущее время:</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Доступ</translation>
    </message>
    <message>
        <source>Admin unlock combination</source>
        <translation>Комбинация разблокировки</translation>
    </message>
    <message>
        <source>Available inspectors</source>
        <translation>Инкассаторы</translation>
    </message>
    <message>
        <source>Is administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Inspector name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>show</source>
        <translation>показать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Payment system name</source>
        <translation>Название платёжной системы</translation>
    </message>
    <message>
        <source>Payment system logo</source>
        <translation>Логотип платёжной системы</translation>
    </message>
    <message>
        <source>Signature type</source>
        <translation>Тип подписи</translation>
    </message>
    <message>
        <source>MD5 pass phrase</source>
        <translation>Ключевая фраза MD5</translation>
    </message>
    <message>
        <source>Capi private key</source>
        <translation>Закрытый ключ</translation>
    </message>
    <message>
        <source>Capi public key</source>
        <translation>Открытый ключ</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Bill validator port</source>
        <translation>Порт купюроприёмника</translation>
    </message>
    <message>
        <source>Coin acceptor port</source>
        <translation>Порт монетоприёмника</translation>
    </message>
    <message>
        <source>Dispenser port</source>
        <translation>Порт диспенсера</translation>
    </message>
    <message>
        <source>Printer port</source>
        <translation>Порт принтера</translation>
    </message>
    <message>
        <source>Printer port speed</source>
        <translation>Скорость порта принтера</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Watchdog port</source>
        <translation>Порт сторожа</translation>
    </message>
    <message>
        <source>Modem port</source>
        <translation>Порт модема</translation>
    </message>
    <message>
        <source>Bar scanner port</source>
        <translation>Порт сканера</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Dispenser cassettes</source>
        <translation>Кассеты диспенсера</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Test
dispense</source>
        <translation>Тест
выдачи</translation>
    </message>
    <message>
        <source>Dispense
 1 banknote</source>
        <translation>Выдать
 1 купюру</translation>
    </message>
    <message>
        <source>Set
nominal</source>
        <translation>Задать
номинал</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Printer paper width</source>
        <translation>Ширина ленты</translation>
    </message>
    <message>
        <source>Number of large characters per line</source>
        <translation>Крупных символов в строке</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Number of small characters per line</source>
        <translation>Мелких символов в строке</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Настройки принтера</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>Bar scanner always on</source>
        <translation>Сканер всегда включён</translation>
    </message>
    <message>
        <source>Auto search devices</source>
        <translation>Автопоиск устройств</translation>
    </message>
    <message>
        <source>Search devices on LPT ports</source>
        <translation>Искать устройства на LPT</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Отладочный лог</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Плагины</translation>
    </message>
    <message>
        <source>Bill validator plugin</source>
        <translation>Плагин купюроприёмника</translation>
    </message>
    <message>
        <source>Coin acceptor plugin</source>
        <translation>Плагин монетоприёмника</translation>
    </message>
    <message>
        <source>Dispenser plugin</source>
        <translation>Плагин диспенсера</translation>
    </message>
    <message>
        <source>Modem plugin</source>
        <translation>Плагин модема</translation>
    </message>
    <message>
        <source>Printer plugin</source>
        <translation>Плагин принтера</translation>
    </message>
    <message>
        <source>Watchdog plugin</source>
        <translation>Плагин сторожа</translation>
    </message>
    <message>
        <source>Bar scanner plugin</source>
        <translation>Плагин сканера</translation>
    </message>
    <message>
        <source>SplashScreen plugin</source>
        <translation>Плагин заставки</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Связь</translation>
    </message>
    <message>
        <source>Use modem connection</source>
        <translation>Связь через модем</translation>
    </message>
    <message>
        <source>Modem login</source>
        <translation>Логин модема</translation>
    </message>
    <message>
        <source>Modem password</source>
        <translation>Пароль модема</translation>
    </message>
    <message>
        <source>Modem phone number</source>
        <translation>Номер дозвона</translation>
    </message>
    <message>
        <source>Modem init string</source>
        <translation>Строка инициализации</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Проверить связь</translation>
    </message>
    <message>
        <source>* The settings will take effect only after restarting the program</source>
        <translation>* Настройки вступят в силу после перезапуска программы</translation>
    </message>
    <message>
        <source>Use proxy connection</source>
        <translation>Связь через прокси</translation>
    </message>
    <message>
        <source>Proxy host</source>
        <translation>Прокси-сервер</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Порт прокси</translation>
    </message>
    <message>
        <source>Proxy login</source>
        <translation>Логин прокси</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Пароль прокси</translation>
    </message>
    <message>
        <source>Custom connection name</source>
        <translation>Имя подключения</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Пути</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Путь к базе</translation>
    </message>
    <message>
        <source>Log path</source>
        <translation>Путь к логам</translation>
    </message>
    <message>
        <source>Advert path</source>
        <translation>Путь к рекламе</translation>
    </message>
    <message>
        <source>Advert in second screen path</source>
        <translation>Реклама второго экрана</translation>
    </message>
    <message>
        <source>Updater URL</source>
        <translation>Адрес обновлений</translation>
    </message>
    <message>
        <source>Updater information file name</source>
        <translation>Файл описания обновлений</translation>
    </message>
    <message>
        <source>Monitoring URL</source>
        <translation>Адрес мониторинга</translation>
    </message>
    <message>
        <source>Gate URLs</source>
        <translation>Адреса шлюза</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Изменить ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Manager phone</source>
        <translation>Телефон менеджера</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Адрес офиса</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Сведения о дилере</translation>
    </message>
    <message>
        <source>On screen info</source>
        <translation>Текст на экране</translation>
    </message>
    <message>
        <source>Feedback Email</source>
        <translation>Адрес для отзывов</translation>
    </message>
    <message>
        <source>Dealer VAT number</source>
        <translation>ИНН дилера</translation>
    </message>
    <message>
        <source>Point address</source>
        <translation>Адрес точки</translation>
    </message>
    <message>
        <source>Tax Payers Identification Number</source>
        <translation>Идентификационный номер налогоплательщика</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>SettingsForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Валюта</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Enable sounds</source>
        <translation>Включить звуки</translation>
    </message>
    <message>
        <source>Auto update software</source>
        <translation>Автообновление ПО</translation>
    </message>
    <message>
        <source>Print payment bar code on receipt</source>
        <translation>Печатать штрих-код платежа на чеке</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Keyboard language</source>
        <translation>Язык клавиатуры</translation>
    </message>
    <message>
        <source>Denominations</source>
        <translation>Номиналы</translation>
    </message>
    <message>
        <source>Available denominations</source>
        <translation>Принимаемые номиналы</translation>
    </message>
    <message>
        <source>TOP providers</source>
        <translation>Популярные</translation>
    </message>
    <message>
        <source>Automatically to sort favorite providers</source>
        <translation>Сортировать популярных автоматически</translation>
    </message>
    <message>
        <source>Custom to sort popular providers</source>
        <translation>Сортировать популярных вручную</translation>
    </message>
    <message>
        <source>KKM</source>
        <translation>ККМ</translation>
    </message>
    <message>
        <source>Always print receipt</source>
        <translation>Всегда печатать чек</translation>
    </message>
    <message>
        <source>Automatic create Z-report</source>
        <translation>Автоматически снимать Z-отчёт</translation>
    </message>
    <message>
        <source>Time automatic create Z-report:</source>
        <translation>Время снятия Z-отчёта:</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>* Time at the terminal is different from time to printer. Specify the time at the terminal when it is necessary to create a Z-report.</source>
        <translation>* Время терминала отличается от времени принтера. Укажите время терминала, когда нужно снять Z-отчёт.</translation>
    </message>
    <message>
        <source>Current time:</source>
        <translation>Текущее время:</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Доступ</translation>
    </message>
    <message>
        <source>Admin unlock combination</source>
        <translation>Комбинация разблокировки</translation>
    </message>
    <message>
        <source>Available inspectors</source>
        <translation>Инкассаторы</translation>
    </message>
    <message>
        <source>Add inspector</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Edit inspector</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete inspector</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Is administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Inspector name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>show</source>
        <translation>показать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Payment system name</source>
        <translation>Название платёжной системы</translation>
    </message>
    <message>
        <source>Payment system logo</source>
        <translation>Логотип платёжной системы</translation>
    </message>
    <message>
        <source>Signature type</source>
        <translation>Тип подписи</translation>
    </message>
    <message>
        <source>MD5 pass phrase</source>
        <translation>Ключевая фраза MD5</translation>
    </message>
    <message>
        <source>Capi private key</source>
        <translation>Закрытый ключ</translation>
    </message>
    <message>
        <source>Capi public key</source>
        <translation>Открытый ключ</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Bill validator port</source>
        <translation>Порт купюроприёмника</translation>
    </message>
    <message>
        <source>Coin acceptor port</source>
        <translation>Порт монетоприёмника</translation>
    </message>
    <message>
        <source>Dispenser port</source>
        <translation>Порт диспенсера</translation>
    </message>
    <message>
        <source>Printer port</source>
        <translation>Порт принтера</translation>
    </message>
    <message>
        <source>Printer port speed</source>
        <translation>Скорость порта принтера</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Watchdog port</source>
        <translation>Порт сторожа</translation>
    </message>
    <message>
        <source>Modem port</source>
        <translation>Порт модема</translation>
    </message>
    <message>
        <source>Bar scanner port</source>
        <translation>Порт сканера</translation>
    </message>
    <message>
        <source>Bar scanner always on</source>
        <translation>Сканер всегда включён</translation>
    </message>
    <message>
        <source>Auto search devices</source>
        <translation>Автопоиск устройств</translation>
    </message>
    <message>
        <source>Search devices on LPT ports</source>
        <translation>Искать устройства на LPT</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Отладочный лог</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Dispenser cassettes</source>
        <translation>Кассеты диспенсера</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Dispense
1 banknote</source>
        <translation>Выдать
1 купюру</translation>
    </message>
    <message>
        <source>Test
dispense</source>
        <translation>Тест
выдачи</translation>
    </message>
    <message>
        <source>Set
 nominal</source>
        <translation>Задать
 номинал</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Printer paper width</source>
        <translation>Ширина ленты</translation>
    </message>
    <message>
        <source>Number of large characters per line</source>
        <translation>Крупных символов в строке</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Number of small characters per line</source>
        <translation>Мелких символов в строке</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Настройки принтера</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Плагины</translation>
    </message>
    <message>
        <source>Bill validator plugin</source>
        <translation>Плагин купюроприёмника</translation>
    </message>
    <message>
        <source>Coin acceptor plugin</source>
        <translation>Плагин монетоприёмника</translation>
    </message>
    <message>
        <source>Dispenser plugin</source>
        <translation>Плагин диспенсера</translation>
    </message>
    <message>
        <source>Modem plugin</source>
        <translation>Плагин модема</translation>
    </message>
    <message>
        <source>Printer plugin</source>
        <translation>Плагин принтера</translation>
    </message>
    <message>
        <source>Watchdog plugin</source>
        <translation>Плагин сторожа</translation>
    </message>
    <message>
        <source>Bar scanner plugin</source>
        <translation>Плагин сканера</translation>
    </message>
    <message>
        <source>SplashScreen plugin</source>
        <translation>Плагин заставки</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Связь</translation>
    </message>
    <message>
        <source>Use modem connection</source>
        <translation>Связь через модем</translation>
    </message>
    <message>
        <source>Modem login</source>
        <translation>Логин модема</translation>
    </message>
    <message>
        <source>Modem password</source>
        <translation>Пароль модема</translation>
    </message>
    <message>
        <source>Modem phone number</source>
        <translation>Номер дозвона</translation>
    </message>
    <message>
        <source>Modem init string</source>
        <translation>Строка инициализации</translation>
    </message>
    <message>
        <source>Use proxy connection</source>
        <translation>Связь через прокси</translation>
    </message>
    <message>
        <source>Proxy host</source>
        <translation>Прокси-сервер</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Порт прокси</translation>
    </message>
    <message>
        <source>Proxy login</source>
        <translation>Логин прокси</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Пароль прокси</translation>
    </message>
    <message>
        <source>Custom connection name</source>
        <translation>Имя подключения</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Проверить связь</translation>
    </message>
    <message>
        <source>* The settings will take effect only after restarting the program</source>
        <translation>* Настройки вступят в силу после перезапуска программы</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Пути</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Путь к базе</translation>
    </message>
    <message>
        <source>Log path</source>
        <translation>Путь к логам</translation>
    </message>
    <message>
        <source>Advert path</source>
        <translation>Путь к рекламе</translation>
    </message>
    <message>
        <source>Advert in second screen path</source>
        <translation>Реклама второго экрана</translation>
    </message>
    <message>
        <source>Updater URL</source>
        <translation>Адрес обновлений</translation>
    </message>
    <message>
        <source>Updater information file name</source>
        <translation>Файл описания обновлений</translation>
    </message>
    <message>
        <source>Monitoring URL</source>
        <translation>Адрес мониторинга</translation>
    </message>
    <message>
        <source>Gate URLs</source>
        <translation>Адреса шлюза</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Изменить ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Manager phone</source>
        <translation>Телефон менеджера</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Адрес офиса</translation>
    </message>
    <message>
        <source>Dealer VAT number</source>
        <translation>ИНН дилера</translation>
    </message>
    <message>
        <source>Point address</source>
        <translation>Адрес точки</translation>
    </message>
    <message>
        <source>Tax Payers Identification Number</source>
        <translation>Идентификационный номер налогоплательщика</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Сведения о дилере</translation>
    </message>
    <message>
        <source>On screen info</source>
        <translation>Текст на экране</translation>
    </message>
    <message>
        <source>Feedback Email</source>
        <translation>Адрес для отзывов</translation>
    </message>
</context>
<context>
    <name>SettingsForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Валюта</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Enable sounds</source>
        <translation>Включить звуки</translation>
    </message>
    <message>
        <source>Auto update software</source>
        <translation>Автообновление ПО</translation>
    </message>
    <message>
        <source>Print payment bar code on receipt</source>
        <translation>Печатать штрих-код платежа на чеке</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Keyboard language</source>
        <translation>Язык клавиатуры</translation>
    </message>
    <message>
        <source>Denominations</source>
        <translation>Номиналы</translation>
    </message>
    <message>
        <source>Available denominations</source>
        <translation>Принимаемые номиналы</translation>
    </message>
    <message>
        <source>TOP providers</source>
        <translation>Популярные</translation>
    </message>
    <message>
        <source>Automatically to sort favorite providers</source>
        <translation>Сортировать популярных автоматически</translation>
    </message>
    <message>
        <source>Custom to sort popular providers</source>
        <translation>Сортировать популярных вручную</translation>
    </message>
    <message>
        <source>KKM</source>
        <translation>ККМ</translation>
    </message>
    <message>
        <source>Always print receipt</source>
        <translation>Всегда печатать чек</translation>
    </message>
    <message>
        <source>Automatic create Z-report</source>
        <translation>Автоматически снимать Z-отчёт</translation>
    </message>
    <message>
        <source>Time automatic create Z-report:</source>
        <translation>Время снятия Z-отчёта:</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>* Time at the terminal is different from time to printer. Specify the time at the terminal when it is necessary to create a Z-report.</source>
        <translation>* Время терминала отличается от времени принтера. Укажите время терминала, когда нужно снять Z-отчёт.</translation>
    </message>
    <message>
        <source>Current time:</source>
        <translation>Текущее время:</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Доступ</translation>
    </message>
    <message>
        <source>Admin unlock combination</source>
        <translation>Комбинация разблокировки</translation>
    </message>
    <message>
        <source>Available inspectors</source>
        <translation>Инкассаторы</translation>
    </message>
    <message>
        <source>Add inspector</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Edit inspector</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete inspector</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Is administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Inspector name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>show</source>
        <translation>показать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Payment system name</source>
        <translation>Название платёжной системы</translation>
    </message>
    <message>
        <source>Payment system logo</source>
        <translation>Логотип платёжной системы</translation>
    </message>
    <message>
        <source>Signature type</source>
        <translation>Тип подписи</translation>
    </message>
    <message>
        <source>MD5 pass phrase</source>
        <translation>Ключевая фраза MD5</translation>
    </message>
    <message>
        <source>Capi private key</source>
        <translation>Закрытый ключ</translation>
    </message>
    <message>
        <source>Capi public key</source>
        <translation>Открытый ключ</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Bill validator port</source>
        <translation>Порт купюроприёмника</translation>
    </message>
    <message>
        <source>Coin acceptor port</source>
        <translation>Порт монетоприёмника</translation>
    </message>
    <message>
        <source>Dispenser port</source>
        <translation>Порт диспенсера</translation>
    </message>
    <message>
        <source>Printer port</source>
        <translation>Порт принтера</translation>
    </message>
    <message>
        <source>Printer port speed</source>
        <translation>Скорость порта принтера</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Watchdog port</source>
        <translation>Порт сторожа</translation>
    </message>
    <message>
        <source>Modem port</source>
        <translation>Порт модема</translation>
    </message>
    <message>
        <source>Bar scanner port</source>
        <translation>Порт сканера</translation>
    </message>
    <message>
        <source>Bar scanner always on</source>
        <translation>Сканер всегда включён</translation>
    </message>
    <message>
        <source>Auto search devices</source>
        <translation>Автопоиск устройств</translation>
    </message>
    <message>
        <source>Search devices on LPT ports</source>
        <translation>Искать устройства на LPT</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Отладочный лог</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Диспенсер</translation>
    </message>
    <message>
        <source>Dispenser cassettes</source>
        <translation>Кассеты диспенсера</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Dispense
1 banknote</source>
        <translation>Выдать
1 купюру</translation>
    </message>
    <message>
        <source>Test
dispense</source>
        <translation>Тест
выдачи</translation>
    </message>
    <message>
        <source>Set
 nominal</source>
        <translation>Задать
 номинал</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Купюроприёмник</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Printer paper width</source>
        <translation>Ширина ленты</translation>
    </message>
    <message>
        <source>Number of large characters per line</source>
        <translation>Крупных символов в строке</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Number of small characters per line</source>
        <translation>Мелких символов в строке</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Настройки принтера</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Плагины</translation>
    </message>
    <message>
        <source>Bill validator plugin</source>
        <translation>Плагин купюроприёмника</translation>
    </message>
    <message>
        <source>Coin acceptor plugin</source>
        <translation>Плагин монетоприёмника</translation>
    </message>
    <message>
        <source>Dispenser plugin</source>
        <translation>Плагин диспенсера</translation>
    </message>
    <message>
        <source>Modem plugin</source>
        <translation>Плагин модема</translation>
    </message>
    <message>
        <source>Printer plugin</source>
        <translation>Плагин принтера</translation>
    </message>
    <message>
        <source>Watchdog plugin</source>
        <translation>Плагин сторожа</translation>
    </message>
    <message>
        <source>Bar scanner plugin</source>
        <translation>Плагин сканера</translation>
    </message>
    <message>
        <source>SplashScreen plugin</source>
        <translation>Плагин заставки</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Связь</translation>
    </message>
    <message>
        <source>Use modem connection</source>
        <translation>Связь через модем</translation>
    </message>
    <message>
        <source>Modem login</source>
        <translation>Логин модема</translation>
    </message>
    <message>
        <source>Modem password</source>
        <translation>Пароль модема</translation>
    </message>
    <message>
        <source>Modem phone number</source>
        <translation>Номер дозвона</translation>
    </message>
    <message>
        <source>Modem init string</source>
        <translation>Строка инициализации</translation>
    </message>
    <message>
        <source>Use proxy connection</source>
        <translation>Связь через прокси</translation>
    </message>
    <message>
        <source>Proxy host</source>
        <translation>Прокси-сервер</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Порт прокси</translation>
    </message>
    <message>
        <source>Proxy login</source>
        <translation>Логин прокси</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Пароль прокси</translation>
    </message>
    <message>
        <source>Custom connection name</source>
        <translation>Имя подключения</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Проверить связь</translation>
    </message>
    <message>
        <source>* The settings will take effect only after restarting the program</source>
        <translation>* Настройки вступят в силу после перезапуска программы</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Пути</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Путь к базе</translation>
    </message>
    <message>
        <source>Log path</source>
        <translation>Путь к логам</translation>
    </message>
    <message>
        <source>Advert path</source>
        <translation>Путь к рекламе</translation>
    </message>
    <message>
        <source>Advert in second screen path</source>
        <translation>Реклама второго экрана</translation>
    </message>
    <message>
        <source>Updater URL</source>
        <translation>Адрес обновлений</translation>
    </message>
    <message>
        <source>Updater information file name</source>
        <translation>Файл описания обновлений</translation>
    </message>
    <message>
        <source>Monitoring URL</source>
        <translation>Адрес мониторинга</translation>
    </message>
    <message>
        <source>Gate URLs</source>
        <translation>Адреса шлюза</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Изменить ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Manager phone</source>
        <translation>Телефон менеджера</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Адрес офиса</translation>
    </message>
    <message>
        <source>Dealer VAT number</source>
        <translation>ИНН дилера</translation>
    </message>
    <message>
        <source>Point address</source>
        <translation>Адрес точки</translation>
    </message>
    <message>
        <source>Tax Payers Identification Number</source>
        <translation>Идентификационный номер налогоплательщика</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Сведения о дилере</translation>
    </message>
    <message>
        <source>On screen info</source>
        <translation>Текст на экране</translation>
    </message>
    <message>
        <source>Feedback Email</source>
        <translation>Адрес для отзывов</translation>
    </message>
</context>
<context>
    <name>WgtTarvik</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Вставляйте купюры по одной. Дождитесь, пока сумма появится на экране. Затем нажмите "Оплатить".</translation>
    </message>
    <message>
        <source>Inserted amount:</source>
        <translation>Внесённая сумма:</translation>
    </message>
    <message>
        <source>&lt;b&gt; Cash Handling Fee&lt;/b&gt;</source>
        <translation>&lt;b&gt; Комиссия&lt;/b&gt;</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>К зачислению</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
    <message>
        <source>Test bill</source>
        <translation>Тестовая купюра</translation>
    </message>
    <message>
        <source>Pay &gt;</source>
        <translation>Оплатить &gt;</translation>
    </message>
    <message>
        <source>Provider name</source>
        <translation>Поставщик услуг</translation>
    </message>
</context>
<context>
    <name>AdminPassForm</name>
    <message>
        <source>Enter admin or encashment password</source>
        <translation>Введите пароль администратора или инкассатора</translation>
    </message>
    <message>
        <source>Wrong passwords: logins locked until %1</source>
        <translation>Неверные пароли: вход закрыт до %1</translation>
    </message>
</context>
<context>
    <name>WgtProgress</name>
    <message>
        <source>&lt; Cancel</source>
        <translation>&lt; Отмена</translation>
    </message>
    <message>
        <source>Please, wait</source>
        <translation>Пожалуйста, подождите</translation>
    </message>
</context>
<context>
    <name>WgtQuestion</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select &quot;Pay&quot;.</source>
        <translation>Вставляйте купюры в купюроприёмник. Дождитесь, пока внесённая сумма появится на экране. Затем нажмите &quot;Оплатить&quot;.</translation>
    </message>
</context>
<context>
    <name>WgtComplete</name>
    <message>
        <source>Thank you</source>
        <translation>Спасибо за платеж</translation>
    </message>
    <message>
        <source>WARNING! The receipt is your only confirmation
of payment. Please keep your receipt</source>
        <translation>ВНИМАНИЕ!

Чек является единственным документом, подтверждающим Ваш платёж.
Сохраняйте чек до момента поступления денег на Ваш счёт/номер/договор</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> В меню</translation>
    </message>
</context>
<context>
    <name>WgtCashout</name>
    <message>
        <source>We are dispensing</source>
        <translation>Идет выдача</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Далее &gt;</translation>
    </message>
</context>
<context>
    <name>WgtChangeProvider</name>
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
        <source>&lt; Back</source>
        <translation>&lt; Назад</translation>
    </message>
</context>
<context>
    <name>NoWorkForm</name>
    <message>
        <source>Service temporarily unavailable</source>
        <comment>showcase</comment>
        <translation>Приём платежей временно приостановлен</translation>
    </message>
    <message>
        <source>version</source>
        <comment>showcase</comment>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>The owner of the terminal</source>
        <comment>showcase</comment>
        <translation>Владелец терминала</translation>
    </message>
    <message>
        <source>INN</source>
        <comment>showcase</comment>
        <translation>ИНН</translation>
    </message>
    <message>
        <source>TPIN</source>
        <comment>showcase</comment>
        <translation>ОГРН</translation>
    </message>
    <message>
        <source>Office address</source>
        <comment>showcase</comment>
        <translation>Адрес офиса</translation>
    </message>
    <message>
        <source>Point number</source>
        <comment>showcase</comment>
        <translation>Номер точки</translation>
    </message>
    <message>
        <source>Support phone</source>
        <comment>showcase</comment>
        <translation>Телефон диспетчера</translation>
    </message>
</context>
<context>
    <name>FieldCaption</name>
    <message>
        <source>Phone number</source>
        <translation>Номер телефона</translation>
    </message>
    <message>
        <source>Token number</source>
        <translation>Номер токена</translation>
    </message>
</context>
</TS>