#!/usr/bin/env python3
"""Writes the showcase skin's service screen forms (1280x1024, Roboto, red and white).

Uses the layout writer of genshowcaseforms.py. The menu and the logs screen
are the shared service screens' sources built on these forms, so their forms
lie beside those sources; the information and payment search screens are the
skin's own. Run from the tree's root: scripts/genshowcaseservice.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import genskinforms as g  # noqa: E402
import genshowcaseforms as s  # noqa: E402
from genskinforms import W, Lay, Spacer, prop, string_xml  # noqa: E402
from genshowcaseforms import Cell, Box, FONT, FIXED_H, rules, icon_props  # noqa: E402

SHARED_ROOT = 'libs/servicescreens/showcase'
SKIN_ROOT = 'plugins/forms/showcase/service/forms'
MIN_PREF = ('Minimum', 'Preferred')
MIN_EXP = ('Minimum', 'Expanding')
BAR_OFF = ['background-color: #E6E3E3', 'color: rgb(149,147,147)']


def form(name, w, h, style, layout, title=True):
    props = {'windowTitle': string_xml('Form', True)} if title else {}
    return W('QWidget', name, (0, 0, w, h), style=style, layout=layout, props=props)


def red_bar(names, left='pbBack', right=None):
    sel = ', '.join('#' + n for n in names)
    out = [(sel, ['border: none', 'border-radius: 0px', 'background-color: #E8291A', 'color: white',
                  'font-size: 30pt']),
           ('#' + left, ['text-align: left', 'padding-left: 30px'])]
    if right:
        out.append(('#' + right, ['text-align: right', 'padding-right: 30px']))
    out += [(', '.join('#%s:pressed' % n for n in names), ['background-color: black']),
            (', '.join('#%s:disabled' % n for n in names), BAR_OFF)]
    return out


# ------------------------------------------------------------ administrator menu

ADMIN_RULES = [
    ('#AdminForm', ['border-top: 3px solid rgb(227,227,227)', 'background-color: white']),
    ('QToolButton', ['border: none', 'background-color: rgb(229,44,38)', 'color: white', 'font-size: 24px',
                     'padding-top: 50px']),
    ('QToolButton:pressed', ['background-color: black']),
    ('#lCurrentTime, #widget_12', ['background-color: #e5e5e5', 'color: #959393']),
] + red_bar(['pbBack']) + [
    ('#label', ['font-size: 48px']),
    ('#leAdminName', ['font-size: 24px']),
]

# Listed in the order the menu's texts are applied again; the cells place them.
ADMIN_BUTTONS = [
    ('pbRestartInterface', 1, 1, 'admin_restart-interface.png', 72, 76, 'Restart interface'),
    ('pbSettings', 0, 3, 'admin-settings.png', 71, 70, 'Settings'),
    ('pbInformation', 1, 4, 'admin_info.png', 77, 78, 'Information'),
    ('pbTestBill', 0, 1, 'admin_test-receipt.png', 64, 72, 'Test receipt'),
    ('pbSearchPayment', 0, 4, 'admin_database.png', 65, 65, 'View database'),
    ('pbReboot', 1, 3, 'admin_reboot.png', 85, 75, 'Reboot'),
    ('pbSendLogs', 1, 0, 'admin_request-logs.png', 66, 76, 'Request logs'),
    ('pbEncashment', 0, 0, 'adming_encashment.png', 113, 57, 'Encashment'),
]


def admin():
    header = W('QWidget', 'widget', layout=Lay('QVBoxLayout', 'verticalLayout', [
        W('QWidget', 'widget_13', layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
            W('QLabel', 'lLogo', text='', fixed=(143, 120))], (0, 0, 0, 0), 0)),
        W('QLabel', 'label', text='Administration zone', align='Qt::AlignCenter'),
        W('QLabel', 'leAdminName', text='admin', align='Qt::AlignCenter')], (20, 40, 20, 0), 0))
    cells = []
    for name, r, c, image, iw, ih, text in ADMIN_BUTTONS:
        props = icon_props(':/icons/' + image, iw, ih)
        props['toolButtonStyle'] = '<enum>Qt::ToolButtonTextUnderIcon</enum>'
        cells.append(Cell(W('QToolButton', name, text=text, policy=MIN_PREF, props=props), r, c))
    block = W('QWidget', 'widget_2', layout=Lay('QGridLayout', 'gridLayout', cells, (None,) * 4))
    bar = W('QWidget', 'widget_11', props=FIXED_H(100), layout=Lay('QHBoxLayout', 'horizontalLayout', [
        W('QPushButton', 'pbBack', text='< Back', nofocus=True),
        W('QLabel', 'lCurrentTime', text='TextLabel', align='Qt::AlignCenter'),
        W('QWidget', 'widget_12')], (0, 0, 0, 0), 2))
    return form('AdminForm', 926, 829, FONT + rules(ADMIN_RULES),
                Box('QVBoxLayout', 'verticalLayout_10', [header, block, bar], (0, 0, 0, 0), 20, stretch=(3, 4, 0)))


# ------------------------------------------------------------ information

# grid row, caption cell, caption label, caption, version label, state cell, state label stem
INFO_ROWS = [
    (0, 'widget_17', 'label_2', 'Terminal overview', None, 'widget', 'lCustomState'),
    (2, 'widget_18', 'label_3', 'Bill validator', None, 'widget_2', 'lBillValidator'),
    (4, 'widget_19', 'label_10', 'Coin acceptor', None, 'widget_3', 'lCoinAcceptor'),
    (5, 'widget_20', 'label_11', 'Dispenser', None, 'widget_4', 'lDispenser'),
    (7, 'widget_21', 'label_4', 'Printer', None, 'widget_5', 'lPrinter'),
    (9, 'widget_22', 'label_5', 'Modem', None, 'widget_6', 'lModem'),
    (11, 'widget_11', 'label_6', 'Interface', 'lInterfaceVersion', 'widget_7', 'lInterface'),
    (12, 'widget_12', 'label_7', 'Monitoring', 'lMonitoringVersion', 'widget_8', 'lMonitoring'),
    (13, 'widget_13', 'label_8', 'Payment service', 'lGateVersion', 'widget_9', 'lGate'),
    (14, 'widget_14', 'label_9', 'Updater', 'lUpdaterVersion', 'widget_10', 'lUpdater'),
]


def info_rules():
    states = [r[6] for r in INFO_ROWS]
    captions = ['#label_%d' % n for n in range(2, 12)]
    caption_cells = ['#widget_%d' % n for n in list(range(11, 15)) + list(range(17, 23))]
    versions = ['#' + r[4] for r in INFO_ROWS if r[4]]
    return [
        ('#AdminInfoForm', ['background-color: white']),
        ('#widget, #widget_17', ['border-top: 1px solid #e5e5e5']),
        ('#widget_15 > QWidget', ['border-bottom: 1px solid #e5e5e5']),
        (', '.join(caption_cells), ['border-right: 1px solid #e5e5e5']),
        ('#label', ['padding-left: 20px', 'background-color: #E8291A', 'color: white', 'font-size: 38pt']),
        (', '.join(captions), ['font-size: 16pt', 'font-weight: bold']),
        (', '.join('#' + n for n in states), ['color: #e52c26', 'font-weight: bold', 'font-size: 16pt']),
        (', '.join('#%sDescription' % n for n in states), ['font-size: 16pt']),
        (', '.join(versions), ['color: #888888', 'font-size: 16pt']),
    ] + red_bar(['pbBack', 'pbRefresh'], right='pbRefresh')


def admin_info():
    cells = []
    for row, cell, caption, text, version, state_cell, stem in INFO_ROWS:
        label = W('QLabel', caption, text=text)
        if version:
            lay = Lay('QHBoxLayout', 'layout_' + cell, [
                label, W('QLabel', version, text=text, align='Qt::AlignRight|Qt::AlignVCenter')], (0, 0, 20, 0), 20)
        else:
            lay = Lay('QVBoxLayout', 'layout_' + cell, [label], (0, 0, 20, 0))
        cells.append(Cell(W('QWidget', cell, layout=lay), row, 0))
        cells.append(Cell(W('QWidget', state_cell, layout=Lay('QHBoxLayout', 'layout_' + state_cell, [
            W('QLabel', stem, text=text, policy=('Maximum', 'Preferred')),
            W('QLabel', stem + 'Description', text=text),
            W('QLabel', stem + 'Icon', text='', fixed=(35, 30))], (20, 0, 0, 0), 20)), row, 1))
    grid = Lay('QGridLayout', 'gridLayout', cells, (20, 0, 20, 0), 0)
    grid.raw_spacing = None
    grid.column_stretch = '1,2'
    rows = W('QWidget', 'widget_15', layout=grid)
    bar = W('QWidget', 'widget_16', props=FIXED_H(100), layout=Lay('QHBoxLayout', 'horizontalLayout_11', [
        W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=MIN_PREF),
        W('QPushButton', 'pbRefresh', text='Refresh', nofocus=True, policy=MIN_PREF)], (0, 0, 0, 0), 2))
    title = W('QLabel', 'label', text='Tarvik technical state', props=FIXED_H(100))
    return form('AdminInfoForm', 874, 878, FONT + rules(info_rules()),
                Lay('QVBoxLayout', 'verticalLayout_5', [title, rows, bar], (0, 0, 0, 0), 20), title=False)


# ------------------------------------------------------------ payment search

SEARCH_RULES = [
    ('#wButtons', ['background-color: white']),
    ('#PaySearchForm', ['background-color: #e22f2f']),
    ('#lPaymentInfo', ['font-size: 16px']),
    ('QTabWidget, QTabWidget::pane', ['border: none', 'background-color: white']),
    ('QTabWidget::tab-bar', ['left: 10px']),
    # The bar sizes its tabs by its own font: it takes the tabs' size too, or a long title is cut at both ends.
    ('QTabBar', ['font-size: 17pt']),
    ('QTabBar::tab', ['background: transparent', 'border: none', 'min-height: 30px', 'min-width: 250px',
                      'padding: 20px', 'color: white', 'font-size: 17pt']),
    ('QTabBar::tab:selected', ['background: black']),
    ('QTableView', ['border: none', 'font-size: 13pt']),
    ('QTableView QTableCornerButton::section', ['border: none', 'border-bottom: 1px solid #d5d5d5',
                                                'background: white']),
    ('QTableView QHeaderView', ['min-height: 50px', 'font-size: 15pt', 'font-weight: bold']),
    ('QTableView QHeaderView::section', ['border: none', 'border-bottom: 1px solid #d5d5d5',
                                         'background-color: white', 'padding-right: 10px']),
    ('QAbstractItemView::item', ['padding-left: 0px', 'padding-right: 15px', 'border-bottom: 1px solid #d5d5d5']),
    ('QAbstractItemView::item:selected', ['background-color: gray', 'color: white']),
    ('#wFilter QWidget', ['border: 1px solid #e5e5e5', 'color: black', 'font-size: 16px', 'font-weight: bold']),
    ('#wFilter QComboBox, #wFilter QDateEdit', ['padding-left: 10px', 'padding-right: 10px']),
    ('#wFilter QComboBox::drop-down, #wFilter QDateEdit::drop-down', ['background-color: white',
                                                                      'subcontrol-origin: content']),
    # The calendar's month opens a menu: its arrow beside the name, not over the name's end.
    ('#wFilter QToolButton#qt_calendar_monthbutton', ['padding-right: 16px']),
    ('#wFilter QComboBox::down-arrow, #wFilter QDateEdit::down-arrow',
     ['image: url(:/icons/combobo_drop-down.png) no-repeat']),
    ('#wButtons QPushButton', ['border: 0px', 'background-color: #E8291A', 'color: white', 'font-size: 30pt']),
    ('#pbBack', ['text-align: left', 'padding-left: 30px']),
    ('#pbSearch', ['text-align: right', 'padding-right: 30px']),
    ('#wButtons QPushButton:pressed', ['background-color: black']),
    ('#wButtons QPushButton:disabled', BAR_OFF),
    ('QScrollBar:vertical', ['border: none', 'background: rgb(239,239,239)', 'width: 60px',
                             'margin: 60px 0 60px 0']),
    # A least length, or a year's rows leave the handle a pixel long: an empty trough.
    ('QScrollBar::handle:vertical', ['background: #a5a4a4', 'border-radius: 6px', 'margin-left: 20px',
                                     'margin-right: 20px', 'min-height: 40px']),
    ('QScrollBar::add-line:vertical', ['border: none', 'background: rgb(239,239,239)', 'height: 60px',
                                       'subcontrol-position: bottom', 'subcontrol-origin: margin']),
    ('QScrollBar::sub-line:vertical', ['border: none', 'background: rgb(239,239,239)', 'height: 60px',
                                       'subcontrol-position: top', 'subcontrol-origin: margin']),
    ('QScrollBar::up-arrow:vertical', ['border: none', 'background: transparent',
                                       'image: url(:/icons/scroll_up.png)']),
    ('QScrollBar::down-arrow:vertical', ['border: none', 'background: transparent',
                                         'image: url(:/icons/scroll_down.png)']),
    ('QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical', ['background: transparent']),
    ('QPushButton', ['min-height: 50px', 'font-size: 16px', 'border-radius: 5px', 'background-color: #e5e5e5',
                     'padding-left: 20px', 'padding-right: 20px']),
    ('QPushButton:pressed', ['background-color: black', 'color: white']),
]

TABLE_ATTRS = {'horizontalHeaderStretchLastSection': '<bool>true</bool>',
               'verticalHeaderDefaultSectionSize': '<number>50</number>',
               'verticalHeaderMinimumSectionSize': '<number>50</number>'}


# An item table with its columns; with no columns a view whose model names them.
def table(name, columns, readonly=True):
    raw = ['<column>%s%s</column>' % (prop('text', string_xml(c, True)),
                                      prop('textAlignment', '<set>AlignLeading|AlignVCenter</set>'))
           for c in columns]
    props = {'showGrid': '<bool>false</bool>'}
    if readonly:
        props['editTriggers'] = '<set>QAbstractItemView::NoEditTriggers</set>'
    return W('QTableWidget' if columns else 'QTableView', name, props=props, raw=raw, attrs=dict(TABLE_ATTRS))


def tab(name, title, layout):
    return W('QWidget', name, layout=layout, attrs={'title': string_xml(title, True)})


def pay_search():
    def date(name):
        return W('QDateEdit', name, props={'minimumSize': '<size><width>150</width><height>0</height></size>',
                                           'calendarPopup': '<bool>true</bool>',
                                           'displayFormat': string_xml('dd.MM.yyyy', True)})

    items = ''.join('<item>%s</item>' % prop('text', string_xml(t, True)) for t in ('All', 'Error', 'In progress'))
    filt = W('QWidget', 'wFilter', props=FIXED_H(70), layout=Lay('QHBoxLayout', 'horizontalLayout', [
        W('QLineEdit', 'leSearchString', policy=('Expanding', 'Fixed')),
        W('QComboBox', 'cbFilter', props={'minimumSize': '<size><width>150</width><height>0</height></size>'},
          raw=[items]),
        date('deFrom'), date('deTo')], (0, 0, 0, 0), 10))
    keyboard_page = W('QWidget', 'pageKeyboard', layout=Lay('QGridLayout', 'gridLayout', [
        Cell(Spacer('horizontalSpacer', 40, 20, False), 0, 0),
        Cell(W('QWidget', 'wKeyboard', layout=Lay('QVBoxLayout', 'lKeyboard', [], (0, 0, 0, 0), 0)), 0, 1),
        Cell(Spacer('horizontalSpacer_2', 40, 20, False), 0, 2)], (0, 0, 0, 0), 0))
    info_page = W('QWidget', 'pagePaymentInfo', layout=Lay('QHBoxLayout', 'horizontalLayout_3', [
        W('QLabel', 'lPaymentInfo', text='', align='Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop'),
        W('QPushButton', 'pbAction', text='Update', tr=False, policy=('Maximum', 'Fixed'))], (20, 0, 20, 0), 20))
    tools = W('QStackedWidget', 'swTools', props={'currentIndex': '<number>0</number>'},
              children=[keyboard_page, info_page])
    payments = tab('tbPaySearch', 'Payment search', Lay('QVBoxLayout', 'verticalLayout', [
        table('twSearched', []),
        filt, tools], (None, 9, None, None), 20))
    events = tab('tbEvents', 'Events', Lay('QVBoxLayout', 'verticalLayout_3', [
        table('twEvents', ['Date/Time', 'Sender', 'Code', 'Data', 'Detail'])], (None,) * 4))
    stats = tab('tbStatistic', 'Rejection statistic', Lay('QVBoxLayout', 'verticalLayout_4', [
        table('twRejectionStatistic', ['Date', 'Name', 'Count', 'Description'])], (None,) * 4))
    tabs = W('QTabWidget', 'twMain', props={'currentIndex': '<number>0</number>'},
             children=[payments, events, stats])
    buttons = W('QWidget', 'wButtons', props=FIXED_H(100), layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
        W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=MIN_EXP),
        W('QPushButton', 'pbPrint', text='Print', nofocus=True, policy=MIN_EXP),
        W('QPushButton', 'pbSearch', text='Refresh', nofocus=True, policy=MIN_EXP)], (0, 0, 0, 0), 2))
    return form('PaySearchForm', 904, 663, FONT + rules(SEARCH_RULES),
                Lay('QVBoxLayout', 'verticalLayout_2', [tabs, buttons], (0, 10, 0, 0), 0), title=False)


# ------------------------------------------------------------ logs

LOGS_RULES = [
    ('#LogsForm', ['background-color: white']),
    ('#wDays', ['background-color: #e22f2f']),
    ('#wDays QPushButton', ['background-color: transparent', 'border: 1px solid white', 'border-radius: 2px',
                            'color: white', 'font-size: 18px']),
    ('#wDays QPushButton:checked', ['color: #e22f2f', 'background-color: white']),
    ('#wOption QPushButton', ['background-color: white', 'border: 1px solid #e22f2f', 'border-radius: 2px',
                              'color: #e22f2f', 'font-size: 18px']),
    ('#wOption QPushButton:checked', ['color: white', 'background-color: #e22f2f']),
    ('#wDays QLabel', ['color: white', 'font-size: 18px']),
    ('#wOption QCheckBox', ['font-size: 18px']),
    ('#wOption QCheckBox::indicator:unchecked', ['image: url(:/icons/checkbox.png)']),
    ('#wOption QCheckBox::indicator:checked', ['image: url(:/icons/checkbox_checked)']),
    ('#wOption  QLabel', ['font-size: 18px']),
    ('#leComment', ['padding-left: 10px', 'border: 1px solid #e5e5e5', 'font-size: 18px']),
    ('#wButtons QPushButton', ['border: 0px', 'background-color: #E8291A', 'color: white', 'font-size: 30pt']),
    ('#pbBack', ['text-align: left', 'padding-left: 30px']),
    ('#pbSend', ['text-align: right', 'padding-right: 30px']),
    ('#wButtons QPushButton:pressed', ['background-color: black']),
    ('#wButtons QPushButton:disabled', BAR_OFF),
]

DAYS = ['1', '3', '5', '7', '10', '14', '30', 'all']


def logs():
    days = [W('QPushButton', 'pb_days_%s' % d, text='All' if d == 'all' else d, tr=d == 'all', nofocus=True,
              fixed=(70, 70), props={'checkable': '<bool>true</bool>'}) for d in DAYS]
    day_row = W('QWidget', 'wDays', props=FIXED_H(100), layout=Lay('QHBoxLayout', 'horizontalLayout', [
        W('QLabel', 'label_33', text='Logs day count for send'),
        Spacer('horizontalSpacer_2', 40, 20, False, 'Fixed')] + days + [
        Spacer('horizontalSpacer', 40, 20, False)], (20, 10, 20, 10), 10))
    option = W('QWidget', 'wOption', props=FIXED_H(100), layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
        W('QLabel', 'label_disk', text='Select drive'),
        Spacer('horizontalSpacer_3', 40, 20, False, 'Fixed'),
        Lay('QHBoxLayout', 'disk_layout', [], (0, None, None, None), 20),
        Spacer('horizontalSpacer_4', 40, 20, False, 'Fixed'),
        W('QLabel', 'lLastState', text='', tr=False, props=FIXED_H(24)),
        Spacer('horizontalSpacer_5', 40, 20, False)], (20, 10, 20, 10), 20))
    grid = Lay('QGridLayout', 'gridLayout', [
        Cell(Spacer('verticalSpacer', 20, 40), 0, 1),
        Cell(Spacer('horizontalSpacer_6', 40, 20, False), 1, 0),
        Cell(W('QWidget', 'wKeyboard'), 1, 1),
        Cell(Spacer('horizontalSpacer_7', 40, 20, False), 1, 2),
        Cell(Spacer('verticalSpacer_2', 20, 40), 2, 1)], (None,) * 4)
    grid.raw_spacing = (6, 0)
    comment = W('QWidget', 'widget', layout=Lay('QVBoxLayout', 'verticalLayout_2', [
        W('QLineEdit', 'leComment', nofocus=True,
          props={'minimumSize': '<size><width>0</width><height>100</height></size>',
                 'text': string_xml('', True), 'placeholderText': string_xml('Add comment', True)}),
        grid], (10, 0, 10, 0), 0))
    buttons = W('QWidget', 'wButtons', props=FIXED_H(100), layout=Lay('QHBoxLayout', 'horizontalLayout_3', [
        W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=MIN_EXP),
        W('QPushButton', 'pbSave', text='Save to drive', nofocus=True, policy=MIN_EXP),
        W('QPushButton', 'pbSend', text='Prepare', nofocus=True, policy=MIN_EXP)], (0, 0, 0, 0), 2))
    return form('LogsForm', 1077, 731, FONT + rules(LOGS_RULES),
                Lay('QVBoxLayout', 'verticalLayout', [day_row, option, comment, buttons], (0, 0, 0, 0), 0),
                title=False)


def layout_xml(lay, L):
    """The showcase writer plus grid column stretches."""
    text = s.layout_xml(lay, L)
    stretch = getattr(lay, 'column_stretch', None)
    if stretch:
        head, rest = text.split('>', 1)
        text = head + ' columnstretch="%s">' % stretch + rest
    return text


def main():
    g.layout_xml = layout_xml
    for root, make in ((SHARED_ROOT, admin), (SHARED_ROOT, logs), (SKIN_ROOT, admin_info), (SKIN_ROOT, pay_search)):
        f = make()
        g.write_form('%s/%s.ui' % (root, f.name.lower()), f, s.L)


if __name__ == '__main__':
    main()
