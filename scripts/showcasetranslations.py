#!/usr/bin/env python3
"""Writes the showcase screens' texts into the shared "forms" catalogues.

A context both skins use (WgtPaymentNumber, WgtPostCheck) keeps its other
messages: each message here is added to its context, or its translation
replaced. Run from the tree's root.
"""
import re
from xml.sax.saxutils import escape

TS = 'libs/servicescreens/translations/forms_%s.ts'

# context: [(source, Russian, Portuguese)]
TEXTS = {
    # The sample catalogue's captions, as both skins' entry screens show them.
    'FieldCaption': [
        ('Phone number', 'Номер телефона', 'Número de telefone'),
        ('Token number', 'Номер токена', 'Número do token'),
    ],
    'WgtPaymentNumber': [
        ('Admin\nzone', 'Зона\nадмина', 'Zona\nadmin'),
        ('Delete', 'Удалить', 'Apagar'),
        ('< Back', '< Назад', '< Voltar'),
        ('Next >', 'Далее >', 'A seguir >'),
    ],
    'WgtTarvik': [
        ('Insert notes individually. Wait until the amount is displayed. Then select "Pay".',
         'Вставляйте купюры по одной. Дождитесь, пока сумма появится на экране. Затем нажмите "Оплатить".',
         'Insira as notas uma a uma. Aguarde até que o valor seja exibido. Em seguida, selecione "Pagar".'),
        ('Inserted amount:', 'Внесённая сумма:', 'Montante inserido:'),
        ('<b> Cash Handling Fee</b>', '<b> Комиссия</b>', '<b> Taxa de manuseio de dinheiro</b>'),
        ('To pay', 'К зачислению', 'A pagar'),
        ('< Back', '< Назад', '< Voltar'),
        ('Test bill', 'Тестовая купюра', 'Nota de teste'),
        ('Pay >', 'Оплатить >', 'Pagar >'),
        ('Provider name', 'Поставщик услуг', 'Fornecedor'),
    ],
    'WgtPostCheck': [
        ('Please confirm information entered', 'Проверьте правильность введённых данных',
         'Por favor, confirme a informação inserida'),
        ('< Correct', '< Исправить', '< Corrigir'),
        (' Main menu', ' В меню', ' Menu principal'),
        ('Next >', 'Подтверждаю >', 'A seguir >'),
    ],
    'ProviderSearchForm': [
        ('Enter a few letters of the provider name:', 'Введите несколько первых букв названия поставщика услуг:',
         'Digite algumas letras do nome do provedor:'),
        ('Delete', 'Удалить', 'Apagar'),
        ('< Back', '< Назад', '< Voltar'),
        (' Main menu', ' В меню', ' Menu principal'),
    ],
    'WgtPaymentButtons': [
        ('step of', 'шаг из', 'etapa de'),
        ('< Back', '< Назад', '< Voltar'),
        ('Next page >', 'Следующая страница >', 'Página seguinte >'),
    ],
    # Both skins' password screens are the class AdminPassForm: the lock-out
    # text serves the default skin too.
    'AdminPassForm': [
        ('Enter admin or encashment password', 'Введите пароль администратора или инкассатора',
         'Digite a senha de administrador ou de cobrança'),
        ('Wrong passwords: logins locked until %1', 'Неверные пароли: вход закрыт до %1',
         'Senhas erradas: acesso bloqueado até %1'),
    ],
}


def message_xml(source, translation):
    return ('    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n    </message>\n'
            % (escape(source), escape(translation)))


def merge(text, context, messages, column):
    found = re.search(r'<context>\s*<name>%s</name>\n(.*?)</context>\n' % re.escape(context), text, flags=re.S)
    body = found.group(1) if found else ''
    for entry in messages:
        source, translation = entry[0], entry[column]
        pattern = r'    <message>\s*<source>%s</source>.*?</message>\n' % re.escape(escape(source))
        if re.search(pattern, body, flags=re.S):
            body = re.sub(pattern, lambda _: message_xml(source, translation), body, flags=re.S)
        else:
            body += message_xml(source, translation)
    block = '<context>\n    <name>%s</name>\n%s</context>\n' % (context, body)
    if found:
        return text[:found.start()] + block + text[found.end():]
    return text.replace('</TS>', block + '</TS>')


def main():
    for column, lang in ((1, 'ru'), (2, 'pt')):
        path = TS % lang
        text = open(path, encoding='utf-8').read()
        for context, messages in TEXTS.items():
            text = merge(text, context, messages, column)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
