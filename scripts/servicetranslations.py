#!/usr/bin/env python3
"""Writes the service screens' contexts into the default skin's catalogues.

The menu buttons' sources are their whole HTML faces as scripts/genskinforms.py
writes them, so the texts come from there; each catalogue keeps its other
contexts as they are. Run from the tree's root after genskinforms.py.
"""
import re
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, 'scripts')
import genskinforms as g  # noqa: E402

TS = 'libs/servicescreens/translations/forms_%s.ts'

# English source: (Russian, Portuguese)
WORDS = {
    'Form': ('Form', 'Form'),
    'Back': ('Назад', 'Voltar'),
    'Next': ('Далее', 'A seguir'),
    'Delete': ('Удалить', 'Apagar'),
    'Refresh': ('Обновить', 'Atualizar'),
    'Print': ('Печать', 'Imprimir'),
    'Service temporarily unavailable': ('Сервис временно недоступен', 'Serviço temporariamente indisponível'),
    'Administration zone': ('Зона администрирования', 'Zona de administração'),
    'admin': ('admin', 'admin'),
    'TextLabel': ('TextLabel', 'TextLabel'),
    'Encashment': ('Инкассация', 'Recolha'),
    'Test receipt': ('Тестовый чек', 'Recibo de teste'),
    'Settings': ('Настройки', 'Definições'),
    'View database': ('Просмотр базы', 'Ver base de dados'),
    'Request Logs': ('Запрос логов', 'Pedir registos'),
    'Restart interface': ('Перезапуск интерфейса', 'Reiniciar interface'),
    'Reboot': ('Перезагрузка', 'Reiniciar'),
    'Information': ('Информация', 'Informação'),
    'Current date:': ('Текущая дата:', 'Data atual:'),
    'Tarvik technical state': ('Техническое состояние Tarvik', 'Estado técnico do Tarvik'),
    'Terminal overview': ('Общее состояние', 'Visão geral do terminal'),
    'Bill validator': ('Купюроприёмник', 'Validador de notas'),
    'Coin acceptor': ('Монетоприёмник', 'Moedeiro'),
    'Dispenser': ('Диспенсер', 'Dispensador'),
    'Printer': ('Принтер', 'Impressora'),
    'Modem': ('Модем', 'Modem'),
    'Interface': ('Интерфейс', 'Interface'),
    'Monitoring': ('Мониторинг', 'Monitorização'),
    'Payment service': ('Платёжный сервис', 'Serviço de pagamentos'),
    'Updater': ('Обновление', 'Atualizador'),
    'Payments in error ': ('Платежей с ошибкой ', 'Pagamentos com erro '),
    '. Payments pending ': ('. Платежей в обработке ', '. Pagamentos pendentes '),
    'Enter admin or encashment password': ('Введите пароль администратора или инкассатора',
                                           'Introduza a senha de administrador ou de recolha'),
    'Payment search': ('Поиск платежей', 'Pesquisa de pagamentos'),
    'Events': ('События', 'Eventos'),
    'Rejection Statistic': ('Статистика отказов', 'Estatística de rejeições'),
    'All': ('Все', 'Todos'),
    'Error': ('С ошибкой', 'Com erro'),
    'In progress': ('В обработке', 'Em curso'),
    'dd.MM.yyyy': ('dd.MM.yyyy', 'dd/MM/yyyy'),
    'Payment ID': ('Номер платежа', 'ID do pagamento'),
    'Provider ID': ('Поставщик', 'ID do provedor'),
    'Amount': ('Сумма', 'Montante'),
    'State': ('Состояние', 'Estado'),
    'Post date': ('Дата', 'Data de envio'),
    'Data': ('Данные', 'Dados'),
    'Date/Time': ('Дата/время', 'Data/hora'),
    'Sender': ('Отправитель', 'Remetente'),
    'Code': ('Код', 'Código'),
    'Detail': ('Подробности', 'Detalhe'),
    'Date': ('Дата', 'Data'),
    'Name': ('Название', 'Nome'),
    'Count': ('Количество', 'Quantidade'),
    'Description': ('Описание', 'Descrição'),
    'Provider': ('Поставщик', 'Provedor'),
    'Transaction ID': ('Номер транзакции', 'ID da transação'),
    'Date/time': ('Дата/время', 'Data/hora'),
    'Fee': ('Комиссия', 'Comissão'),
    'To pay': ('К зачислению', 'A pagar'),
    'Turn into error': ('Перевести в ошибку', 'Marcar como erro'),
    'Update state': ('Обновить состояние', 'Atualizar estado'),
    'Prepare': ('Подготовить', 'Preparar'),
    'Save to drive': ('Сохранить на диск', 'Guardar na unidade'),
    'Logs day count for send': ('Логи за сколько дней', 'Dias de registos a enviar'),
    'Select drive': ('Выберите диск', 'Escolha a unidade'),
    'Comments': ('Комментарий', 'Comentários'),
    'Logs now preparing(stage 1)': ('Логи готовятся (этап 1)', 'Registos em preparação (etapa 1)'),
    'Logs prepared': ('Логи подготовлены', 'Registos preparados'),
    '. Complete size: ': ('. Общий размер: ', '. Tamanho total: '),
    'Last logs was not prepared(with error) ': ('Логи не подготовлены (ошибка) ',
                                                'Os registos não foram preparados (erro) '),
    'Logs saved to %1': ('Логи сохранены в %1', 'Registos guardados em %1'),
    'Logs not saved to %1': ('Логи не сохранены в %1', 'Registos não guardados em %1'),
    'No writable drive under %1': ('Нет доступного для записи диска в %1', 'Nenhuma unidade gravável em %1'),
    # The encashment screen.
    'Current state': ('Текущее состояние', 'Estado atual'),
    'History': ('История', 'Histórico'),
    'Encashment history': ('История инкассаций', 'Histórico de recolhas'),
    '< Back': ('< Назад', '< Voltar'),
    'Register operation': ('Зарегистрировать', 'Registar operação'),
    'Load': ('Загрузить', 'Carregar'),
    'Cancel': ('Отмена', 'Cancelar'),
    'Unload': ('Выгрузить', 'Descarregar'),
    'Start fill': ('Начать заполнение', 'Iniciar enchimento'),
    'Stop fill': ('Остановить заполнение', 'Parar enchimento'),
    'Change banknote': ('Сменить купюру', 'Mudar nota'),
    'Change': ('Сменить', 'Mudar'),
    'Summ': ('Сумма', 'Soma'),
    'X': ('X', 'X'),
    'Payment amount:': ('Сумма платежей:', 'Montante dos pagamentos:'),
    'Payment commission:': ('Комиссия:', 'Comissão:'),
    'From customers:': ('От клиентов:', 'Dos clientes:'),
    'To customers:': ('Клиентам:', 'Aos clientes:'),
    'From collectors:': ('От инкассаторов:', 'Dos recolhedores:'),
    'To collectors:': ('Инкассаторам:', 'Aos recolhedores:'),
    'From customer': ('От клиента', 'Do cliente'),
    'To customer': ('Клиенту', 'Ao cliente'),
    'From collectors': ('От инкассаторов', 'Dos recolhedores'),
    'To collectors': ('Инкассаторам', 'Aos recolhedores'),
    '->': ('->', '->'),
    'Additional options': ('Дополнительные параметры', 'Opções adicionais'),
    'Print report by providers': ('Печатать отчёт по провайдерам', 'Imprimir relatório por fornecedores'),
    'Print with Z-report': ('Печатать с Z-отчётом', 'Imprimir com relatório Z'),
    'Print X-report': ('Печать X-отчёта', 'Imprimir relatório X'),
    'Print Z-report': ('Печать Z-отчёта', 'Imprimir relatório Z'),
    'Cassette is empty': ('Кассета пуста', 'A cassete está vazia'),
    'Enter count banknote': ('Введите количество купюр', 'Introduza o número de notas'),
    'Encashment from %1 to %2. Collector %3': ('Инкассация с %1 по %2. Инкассатор %3',
                                               'Recolha de %1 a %2. Recolhedor %3'),
    'Count banknotes:': ('Количество купюр:', 'Número de notas:'),
    'Banknotes': ('Купюры', 'Notas'),
    'Customer': ('Клиент', 'Cliente'),
    'Collector': ('Инкассатор', 'Recolhedor'),
    'inserted': ('внесено', 'inseridas'),
    'dispensed': ('выдано', 'entregues'),
    'All cassettes is empty': ('Все кассеты пусты', 'Todas as cassetes estão vazias'),
    'Total count': ('Всего купюр', 'Total de notas'),
    'Total summ': ('Общая сумма', 'Soma total'),
    'Cassettes state after encashment': ('Состояние кассет после инкассации', 'Estado das cassetes após a recolha'),
}

PAYMENT_COLUMNS = ['Payment ID', 'Provider ID', 'Amount', 'State', 'Post date', 'Data']

CODE = {
    'AdminForm': ['Current date:'],
    'AdminInfoForm': ['Payments in error ', '. Payments pending '],
    'PaySearchForm': ['Provider', 'Transaction ID', 'Date/time', 'Amount', 'Fee', 'To pay', 'State',
                      'Turn into error', 'Update state'],
    # The result table's headers come from the screen's model, in its form's context.
    'PaySearchForm17': PAYMENT_COLUMNS,
    'PaySearchForm15': PAYMENT_COLUMNS,
    'LogsForm': ['Logs now preparing(stage 1)', 'Logs prepared', '. Complete size: ',
                 'Last logs was not prepared(with error) ', 'Logs saved to %1', 'Logs not saved to %1',
                 'No writable drive under %1'],
    'NewEncashmentForm': ['Print', 'Enter count banknote', 'Current date:',
                          'Encashment from %1 to %2. Collector %3', 'Count banknotes:', 'Banknotes', 'Customer',
                          'Collector', 'inserted', 'dispensed', 'All cassettes is empty', 'Count', 'Total count',
                          'Total summ', 'Cassettes state after encashment'],
    'CassetteEditView': ['Cassette is empty'],
    'CassetteView': ['Name', 'Summ'],
    'BanknoteCountView': ['TextLabel', 'X'],
    'BanknoteEditView': ['Change', 'Cancel'],
}


def form_sources(xml):
    """The translatable strings of a designer form, in order, without repeats."""
    out = []
    for m in re.finditer(r'<string(?P<notr> notr="true")?>(?P<t>.*?)</string>', xml, re.S):
        if m.group('notr'):
            continue
        t = m.group('t').replace('&quot;', '"').replace('&lt;', '<').replace('&gt;', '>').replace('&amp;', '&')
        if t and t not in out:
            out.append(t)
    return out


def translate(source, lang):
    i = 0 if lang == 'ru' else 1
    if source in WORDS:
        return WORDS[source][i]
    for _, _, _, caption, _ in g.ADMIN_BUTTONS:
        if '>%s</td>' % caption in source:
            return source.replace('>%s</td>' % caption, '>%s</td>' % WORDS[caption][i])
    raise SystemExit('no translation for %r' % source)


def context_xml(name, sources, lang):
    out = ['<context>', '    <name>%s</name>' % name]
    for s in sources:
        out += ['    <message>', '        <source>%s</source>' % escape(s),
                '        <translation>%s</translation>' % escape(translate(s, lang)), '    </message>']
    out.append('</context>')
    return '\n'.join(out)


def main():
    contexts = {}
    for L in (g.L17, g.L15):
        for make in (g.nowork_form, g.admin_form, g.logs_form, g.info_form, g.pass_form, g.search_form):
            form = make(L)
            contexts[form.name] = form_sources(g.widget_xml(form, L, False))
    for make in g.ENCASHMENT_FORMS:
        form = make()
        contexts[form.name] = form_sources(g.widget_xml(form, g.L17, False))
    for name, sources in CODE.items():
        contexts[name] = contexts.get(name, []) + [t for t in sources if t not in contexts.get(name, [])]
    for lang in ('ru', 'pt'):
        path = TS % lang
        text = open(path, encoding='utf-8').read()
        for name in contexts:
            text = re.sub(r'<context>\s*<name>%s</name>.*?</context>\n' % re.escape(name), '', text, flags=re.S)
        # The out-of-service screen's code captions stay as they were.
        keep = {'NoWorkForm'}
        added = '\n'.join(context_xml(n, contexts[n], lang) for n in sorted(contexts) if n not in keep)
        text = text.replace('</TS>', added + '\n</TS>')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
