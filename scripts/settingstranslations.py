#!/usr/bin/env python3
"""Writes both skins' settings editor contexts into the shared catalogues.

The showcase skin's designer form has the context "SettingsForm" of the
editors' code texts, so that context carries both. Run from the tree's root
after gensettingsform.py and genshowcasesettings.py; the other contexts of
each catalogue stay as they are.
"""
import re
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, 'scripts')
import servicetranslations as st  # noqa: E402

FORMS = 'plugins/forms/qdefault/settings/SettingsForm%s.ui'
SHOWCASE_FORM = 'plugins/forms/showcase/settings/SettingsForm.ui'

# English source: (Russian, Portuguese); the rates and the time format stand.
WORDS = {
    'Form': ('Form', 'Form'), 'Back': ('Назад', 'Voltar'), 'Save': ('Сохранить', 'Guardar'),
    'General': ('Общие', 'Geral'), 'Language': ('Язык', 'Idioma'), 'Style': ('Стиль', 'Estilo'),
    'Currency': ('Валюта', 'Moeda'), 'Date/Time': ('Дата/время', 'Data/hora'),
    'Enable sounds': ('Включить звуки', 'Ativar sons'),
    'Auto update software': ('Автообновление ПО', 'Atualizar o software automaticamente'),
    'Print payment bar code on receipt': ('Печатать штрих-код платежа на чеке',
                                          'Imprimir o código de barras do pagamento no recibo'),
    'Keyboard': ('Клавиатура', 'Teclado'), 'Keyboard language': ('Язык клавиатуры', 'Idioma do teclado'),
    'Denominations': ('Номиналы', 'Denominações'), 'Available denominations': ('Принимаемые номиналы',
                                                                              'Denominações aceites'),
    'TOP providers': ('Популярные', 'Provedores principais'),
    'Automatically to sort favorite providers': ('Сортировать популярных автоматически',
                                                 'Ordenar os provedores favoritos automaticamente'),
    'Custom to sort popular providers': ('Сортировать популярных вручную', 'Ordenar os provedores populares à mão'),
    'KKM': ('ККМ', 'Impressora fiscal'), 'Always print receipt': ('Всегда печатать чек', 'Imprimir sempre o recibo'),
    'Automatic create Z-report': ('Автоматически снимать Z-отчёт', 'Criar o relatório Z automaticamente'),
    'Time automatic create Z-report:': ('Время снятия Z-отчёта:', 'Hora do relatório Z automático:'),
    'hh:mm': ('hh:mm', 'hh:mm'),
    '* Time at the terminal is different from time to printer. Specify the time at the terminal when it is '
    'necessary to create a Z-report.': (
        '* Время терминала отличается от времени принтера. Укажите время терминала, когда нужно снять Z-отчёт.',
        '* A hora do terminal difere da hora da impressora. Indique a hora do terminal em que o relatório Z deve '
        'ser criado.'),
    'Current time:': ('Текущее время:', 'Hora atual:'), 'Access': ('Доступ', 'Acesso'),
    'Admin unlock combination': ('Комбинация разблокировки', 'Combinação de desbloqueio'),
    'Available inspectors': ('Инкассаторы', 'Inspetores'), 'Add inspector': ('Добавить', 'Adicionar inspetor'),
    'Edit inspector': ('Изменить', 'Editar inspetor'), 'Delete inspector': ('Удалить', 'Apagar inspetor'),
    'Is administrator': ('Администратор', 'É administrador'), 'Inspector name': ('Имя', 'Nome do inspetor'),
    'Phone number': ('Телефон', 'Número de telefone'), 'Password': ('Пароль', 'Senha'),
    'show': ('показать', 'mostrar'), 'Apply': ('Применить', 'Aplicar'), 'Cancel': ('Отмена', 'Cancelar'),
    'Authorization': ('Авторизация', 'Autorização'), 'Login': ('Логин', 'Utilizador'),
    'Point ID': ('Номер точки', 'ID do ponto'), 'Payment system name': ('Название платёжной системы',
                                                                      'Nome do sistema de pagamentos'),
    'Payment system logo': ('Логотип платёжной системы', 'Logótipo do sistema de pagamentos'),
    'Signature type': ('Тип подписи', 'Tipo de assinatura'), 'MD5 pass phrase': ('Ключевая фраза MD5',
                                                                               'Frase-passe MD5'),
    'Capi private key': ('Закрытый ключ', 'Chave privada'), 'Capi public key': ('Открытый ключ', 'Chave pública'),
    'Devices': ('Устройства', 'Dispositivos'), 'Bill validator port': ('Порт купюроприёмника',
                                                                     'Porta do validador de notas'),
    'Coin acceptor port': ('Порт монетоприёмника', 'Porta do moedeiro'),
    'Dispenser port': ('Порт диспенсера', 'Porta do dispensador'), 'Printer port': ('Порт принтера',
                                                                                  'Porta da impressora'),
    'Printer port speed': ('Скорость порта принтера', 'Taxa da porta da impressora'),
    'Watchdog port': ('Порт сторожа', 'Porta do watchdog'), 'Modem port': ('Порт модема', 'Porta do modem'),
    'Bar scanner port': ('Порт сканера', 'Porta do leitor de códigos'),
    'Bar scanner always on': ('Сканер всегда включён', 'Leitor de códigos sempre ligado'),
    'Auto search devices': ('Автопоиск устройств', 'Procurar dispositivos automaticamente'),
    'Search devices on LPT ports': ('Искать устройства на LPT', 'Procurar dispositivos nas portas LPT'),
    'Debug log': ('Отладочный лог', 'Registo de depuração'), 'Dispenser': ('Диспенсер', 'Dispensador'),
    'Dispenser cassettes': ('Кассеты диспенсера', 'Cassetes do dispensador'), 'Purge': ('Сброс', 'Purgar'),
    'Dispense\n1 banknote': ('Выдать\n1 купюру', 'Dispensar\n1 nota'), 'Test\ndispense': ('Тест\nвыдачи',
                                                                                        'Teste de\ndispensa'),
    'Set\n nominal': ('Задать\n номинал', 'Definir\n valor'),
    'Set\nnominal': ('Задать\nноминал', 'Definir\nvalor'),
    'Dispense\n 1 banknote': ('Выдать\n 1 купюру', 'Dispensar\n 1 nota'), 'Other': ('Прочее', 'Outros'),
    '< Back': ('< Назад', '< Voltar'), 'TextLabel': ('TextLabel', 'TextLabel'), 'Bill validator': ('Купюроприёмник',
                                                                            'Validador de notas'),
    'Enable': ('Включить', 'Ativar'), 'Disable': ('Выключить', 'Desativar'), 'Printer': ('Принтер', 'Impressora'),
    'Printer paper width': ('Ширина ленты', 'Largura do papel'),
    'Number of large characters per line': ('Крупных символов в строке', 'Carateres grandes por linha'),
    'Default': ('По умолчанию', 'Predefinido'),
    'Number of small characters per line': ('Мелких символов в строке', 'Carateres pequenos por linha'),
    'Custom settings': ('Настройки принтера', 'Definições próprias'), 'Plugins': ('Плагины', 'Plug-ins'),
    'Bill validator plugin': ('Плагин купюроприёмника', 'Plug-in do validador de notas'),
    'Coin acceptor plugin': ('Плагин монетоприёмника', 'Plug-in do moedeiro'),
    'Dispenser plugin': ('Плагин диспенсера', 'Plug-in do dispensador'),
    'Modem plugin': ('Плагин модема', 'Plug-in do modem'), 'Printer plugin': ('Плагин принтера',
                                                                            'Plug-in da impressora'),
    'Watchdog plugin': ('Плагин сторожа', 'Plug-in do watchdog'),
    'Bar scanner plugin': ('Плагин сканера', 'Plug-in do leitor de códigos'),
    'SplashScreen plugin': ('Плагин заставки', 'Plug-in do ecrã inicial'), 'Connection': ('Связь', 'Ligação'),
    'Use modem connection': ('Связь через модем', 'Usar a ligação por modem'),
    'Modem login': ('Логин модема', 'Utilizador do modem'), 'Modem password': ('Пароль модема', 'Senha do modem'),
    'Modem phone number': ('Номер дозвона', 'Número do modem'), 'Modem init string': ('Строка инициализации',
                                                                                    'Inicialização do modem'),
    'Use proxy connection': ('Связь через прокси', 'Usar proxy'), 'Proxy host': ('Прокси-сервер',
                                                                                 'Servidor proxy'),
    'Proxy port': ('Порт прокси', 'Porta do proxy'), 'Proxy login': ('Логин прокси', 'Utilizador do proxy'),
    'Proxy password': ('Пароль прокси', 'Senha do proxy'),
    'Custom connection name': ('Имя подключения', 'Nome da ligação'),
    'Check connection': ('Проверить связь', 'Verificar a ligação'),
    '* The settings will take effect only after restarting the program': (
        '* Настройки вступят в силу после перезапуска программы',
        '* As definições só produzem efeito depois de reiniciar o programa'),
    'Paths': ('Пути', 'Caminhos'), 'Database path': ('Путь к базе', 'Caminho da base de dados'),
    'Log path': ('Путь к логам', 'Caminho dos registos'), 'Advert path': ('Путь к рекламе',
                                                                         'Caminho da publicidade'),
    'Advert in second screen path': ('Реклама второго экрана', 'Publicidade do segundo ecrã'),
    'Updater URL': ('Адрес обновлений', 'URL do atualizador'),
    'Updater information file name': ('Файл описания обновлений', 'Ficheiro de informação do atualizador'),
    'Monitoring URL': ('Адрес мониторинга', 'URL da monitorização'), 'Gate URLs': ('Адреса шлюза',
                                                                                 'URLs do gateway'),
    'Edit ...': ('Изменить ...', 'Editar ...'), 'Information': ('Информация', 'Informação'),
    'Manager phone': ('Телефон менеджера', 'Telefone do gestor'), 'Office address': ('Адрес офиса',
                                                                                   'Morada do escritório'),
    'Dealer VAT number': ('ИНН дилера', 'NIF do agente'), 'Point address': ('Адрес точки', 'Morada do ponto'),
    'Tax Payers Identification Number': ('Идентификационный номер налогоплательщика',
                                         'Número de identificação fiscal'),
    'Dealer info': ('Сведения о дилере', 'Informação do agente'), 'On screen info': ('Текст на экране',
                                                                                   'Informação no ecrã'),
    'Feedback Email': ('Адрес для отзывов', 'Email de contacto'),
    # The form's own texts.
    'Current date:': ('Текущая дата:', 'Data atual:'), 'Time: Terminal - ': ('Время: терминал - ',
                                                                           'Hora: terminal - '),
    'Printer - ': ('принтер - ', 'impressora - '), 'English': ('Английский', 'Inglês'),
    'Portuguese': ('Португальский', 'Português'), 'Russian': ('Русский', 'Russo'),
    'Rubles': ('Рубли', 'Rublos'), 'Rands': ('Рэнды', 'Rands'), 'KZT': ('Тенге', 'KZT'), 'USD': ('USD', 'USD'),
    'EUR': ('EUR', 'EUR'), 'UAH': ('Гривны', 'UAH'), 'ZMK': ('ZMK', 'ZMK'), 'MZN': ('MZN', 'MZN'),
    'Select payment system logo': ('Выберите логотип платёжной системы',
                                   'Escolha o logótipo do sistema de pagamentos'),
    'Images (*.png *.jpg *.bmp)': ('Изображения (*.png *.jpg *.bmp)', 'Imagens (*.png *.jpg *.bmp)'),
    'Select private key file': ('Выберите файл закрытого ключа', 'Escolha o ficheiro da chave privada'),
    'Private key (*private.key)': ('Закрытый ключ (*private.key)', 'Chave privada (*private.key)'),
    'Select public key file': ('Выберите файл открытого ключа', 'Escolha o ficheiro da chave pública'),
    'Public key (*public.key)': ('Открытый ключ (*public.key)', 'Chave pública (*public.key)'),
    'Checking...': ('Проверка...', 'A verificar...'),
    'Are you sure you want to delete': ('Вы действительно хотите удалить', 'Tem a certeza de que quer apagar'),
    'The inspector was not saved.': ('Инкассатор не сохранён.', 'O inspetor não foi guardado.'),
}

CODE = ['Current date:', 'Time: Terminal - ', 'Printer - ', 'English', 'Portuguese', 'Russian', 'Rubles', 'Rands',
        'KZT', 'USD', 'EUR', 'UAH', 'ZMK', 'MZN', 'Select payment system logo', 'Images (*.png *.jpg *.bmp)',
        'Select private key file', 'Private key (*private.key)', 'Select public key file',
        'Public key (*public.key)', 'Checking...', 'Add inspector', 'Edit inspector', 'Delete inspector',
        'Are you sure you want to delete', 'The inspector was not saved.']


def translate(source, lang):
    if re.fullmatch(r'\d+', source):
        return source
    if source not in WORDS:
        raise SystemExit('no translation for %r' % source)
    return WORDS[source][0 if lang == 'ru' else 1]


def context_xml(name, sources, lang):
    out = ['<context>', '    <name>%s</name>' % name]
    for s in sources:
        out += ['    <message>', '        <source>%s</source>' % escape(s),
                '        <translation>%s</translation>' % escape(translate(s, lang)), '    </message>']
    out.append('</context>')
    return '\n'.join(out)


def main():
    design = st.form_sources(open(SHOWCASE_FORM, encoding='utf-8').read())
    contexts = {'SettingsForm': CODE + [s for s in design if s not in CODE]}
    for suffix in ('17', '15'):
        contexts['SettingsForm' + suffix] = st.form_sources(open(FORMS % suffix, encoding='utf-8').read())
    for lang in ('ru', 'pt'):
        path = st.TS % lang
        text = open(path, encoding='utf-8').read()
        # A context is written again where it stands; a new one goes last.
        for name in sorted(contexts):
            xml = context_xml(name, contexts[name], lang) + '\n'
            pattern = r'<context>\s*<name>%s</name>.*?</context>\n' % re.escape(name)
            if re.search(pattern, text, flags=re.S):
                text = re.sub(pattern, lambda _: xml, text, count=1, flags=re.S)
            else:
                text = text.replace('</TS>', xml + '</TS>')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
