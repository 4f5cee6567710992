#!/usr/bin/env python3
"""Writes the showcase skin's settings editor form (one layout, 1280x1024).

Uses the form and layout writers of genskinforms.py and genshowcaseforms.py.
Run from the tree's root: scripts/genshowcasesettings.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import genskinforms as g  # noqa: E402
import genshowcaseforms as sc  # noqa: E402
from genskinforms import W, Spacer, string_xml  # noqa: E402
from genshowcaseforms import Box, Cell, rules  # noqa: E402

OUT = 'plugins/forms/showcase/settings/SettingsForm.ui'
MASKED = {'echoMode': '<enum>QLineEdit::Password</enum>'}
TOP_LEFT = 'Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop'
NO_EDIT = {'editTriggers': '<set>QAbstractItemView::NoEditTriggers</set>'}
FILL = ('Preferred', 'Expanding')
SPEEDS = ['1200', '2400', '4800', '9600', '14400', '19200', '38400', '57600', '115200']

TAB_ORDER = ['cbLanguages', 'cbCurrency', 'cbStyle', 'teAutoZReport', 'bPlusTime', 'leAdminCombination',
             'bAddCollector', 'bRemoveCollector', 'leCollectorName', 'leCollectorPhone', 'leCollectorPassword',
             'bCollectorApplyChange', 'leLogin', 'lePassword', 'lePointId', 'lePaySystemName', 'cbSignType',
             'leMD5PassPhrase', 'leCapiPrivateKey', 'leCapiPublicKey', 'lePaySystemLogo', 'cbBillValidatorPort',
             'cbPrinterPlugin', 'cbBillvalidatorPlugin', 'cbModemPlugin', 'cbWatchdogPlugin', 'cbBarScannerPlugin',
             'leModemLogin', 'leModemPass', 'lePhoneNumber', 'leInitString', 'leProxyHost', 'leProxyPort',
             'leProxyLogin', 'leProxyPassword', 'leCustomConnectionName', 'cbDatabasePath', 'cbLogPath',
             'cbAdvertPath', 'cbSecondAdvertPath', 'leGateUrl', 'leMonitoringUrl', 'leUpdaterUrl',
             'leUpdaterFileName', 'leManagerProne', 'leDealerInn', 'leOfficeAddress', 'lePointAddress',
             'leDealerInfo', 'leOnScreenInfo', 'leSenderEmail']

SHEET = [
    ('QWidget', ['font-family: "Roboto"']),
    ('QListWidget, QScrollArea', ['border: none']),
    ('QPushButton, QToolButton, QTimeEdit, QRadioButton, QLineEdit, QComboBox, QCheckBox, QGroupBox, '
     'QDateTimeEdit, QAbstractItemView::item', ['min-height: 50px', 'font-size: 16px']),
    ('QToolButton', []),
    ('QComboBox, QLineEdit, QDateTimeEdit', ['border: 1px solid #e5e5e5']),
    ('QLabel', ['font-size: 16px']),
    ('QLineEdit', ['padding-left: 10px']),
    ('QPushButton, QToolButton', ['border-radius: 5px', 'background-color: #e5e5e5']),
    ('QPushButton', ['padding-left: 20px', 'padding-right: 20px']),
    ('QPushButton:pressed', ['background-color: black', 'color: white']),
    ('QAbstractItemView::item', ['margin-top: 5px', 'padding: 5px']),
    ('QAbstractItemView::item:selected', ['border-radius: 5px', 'background-color: #E8291A', 'color: white']),
    ('QComboBox', ['padding-left: 10px', 'padding-right: 10px']),
    # The open list draws its entries as the combo box's items: the touched one in the selection colours.
    ('QComboBox::item:selected', ['background-color: #E8291A', 'color: white']),
    ('QComboBox::drop-down', ['background-color: white', 'subcontrol-origin: content']),
    ('QComboBox::down-arrow', ['image: url(:/icons/combobo_drop-down.png) no-repeat']),
    ('QTabWidget, QTabWidget::pane', ['border: none', 'background-color: white']),
    # The bar sizes its tabs by its own font: the tabs' font is given to it too, or their texts are cut.
    ('QTabBar', ['font-size: 18px']),
    # Narrow enough for all eight tabs of the editor on the screen, without scroll arrows.
    ('QTabBar::tab', ['background: transparent', 'border: none', 'min-height: 30px', 'min-width: 120px',
                      'padding: 20px 10px', 'color: white', 'font-size: 18px']),
    ('QTabBar::tab:selected', ['background: black']),
    ('QCheckBox::indicator:unchecked', ['image: url(:/icons/checkbox.png)']),
    ('QCheckBox::indicator:checked', ['image: url(:/icons/checkbox_checked)']),
    ('QScrollBar:vertical', ['border: none', 'background: rgb(239,239,239)', 'width: 60px',
                             'margin: 60px 0 60px 0']),
    ('QScrollBar::handle:vertical', ['background: #a5a4a4', 'border-radius: 6px', 'margin-left: 20px',
                                     'margin-right: 20px']),
    ('QScrollBar::add-line:vertical', ['border: none', 'background: rgb(239,239,239)', 'height: 60px',
                                       'subcontrol-position: bottom', 'subcontrol-origin: margin']),
    ('QScrollBar::sub-line:vertical', ['border: none', 'background: rgb(239,239,239)', 'height: 60px',
                                       'subcontrol-position: top', 'subcontrol-origin: margin']),
    ('QScrollBar::up-arrow:vertical', ['border: none', 'background: transparent',
                                       'image: url(:/icons/scroll_up.png)']),
    ('QScrollBar::down-arrow:vertical', ['border: none', 'background: transparent',
                                         'image: url(:/icons/scroll_down.png)']),
    ('QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical', ['background: transparent']),
    ('#SettingsForm', ['background-color: #E8291A']),
    ('#tbSettings::tab-bar', ['left: 10px']),
    ('#wKeyboardWrapper', ['background-color: white']),
    ('#lCurrentTime', ['background-color: #e5e5e5', 'color: #959393']),
    ('#pbBack, #pbNext', ['border: 0px', 'border-radius: 0px', 'background-color: #E8291A', 'color: white',
                          'font-size: 30pt']),
    ('#pbBack', ['text-align: left', 'padding-left: 30px']),
    ('#pbNext', ['text-align: right', 'padding-right: 30px']),
    ('#pbNext:pressed, #pbBack:pressed', ['background-color: black']),
    ('#pbNext:disabled, #pbBack:disabled', ['background-color: #E6E3E3', 'color: rgb(149,147,147)']),
    ('#wGeneral', ['border-right: 1px solid #e5e5e5']),
    ('#lwFavProviders', ['border-top: 1px solid #e5e5e5']),
    ('#saAvalilableNominals QWidget', ['background-color: white']),
    ('#twGeneralAddon QTabBar::tab', ['color: #e22f2f', 'min-height: 20px']),
    ('#twGeneralAddon QTabBar::tab:selected', ['color: white']),
    ('#wCollectorButtons', ['border-left: 1px solid #e5e5e5', 'border-right: 1px solid #e5e5e5']),
    ('#wAdminCombination', ['background-color: #e5e5e5']),
    ('#wDevices_2', ['border-bottom: 1px solid #e5e5e5']),
    ('#wDevices_6', ['border-left: 1px solid #e5e5e5']),
    ('#twDevices QTabBar::tab', ['color: #e22f2f', 'min-height: 15px']),
    ('#twDevices QTabBar::tab:selected', ['color: white']),
    ('#swGateUrls', ['border-top: 1px solid #e5e5e5']),
    ('#wPath_2', ['border-left: 1px solid #e5e5e5']),
]


def sheet():
    return ''.join('%s { %s}\n' % (sel, ''.join(d + '; ' for d in decl)) for sel, decl in SHEET)


_spacers = [0]


def spacer(w, h, vertical=None):
    _spacers[0] += 1
    return Spacer('settingsSpacer_%d' % _spacers[0], w, h, vertical=h > w if vertical is None else vertical)


def vbox(name, items, margins=(0, 0, 0, 0), spacing=None, stretch=None):
    return Box('QVBoxLayout', name, items, margins, spacing, stretch)


def hbox(name, items, margins=(0, 0, 0, 0), spacing=None, stretch=None):
    return Box('QHBoxLayout', name, items, margins, spacing, stretch)


def form(name, rows, fill=True, margins=(0, 0, 0, 0)):
    """A form layout of (label name, text, field) rows; 10 px spacings."""
    cells = []
    for r, (lname, text, field) in enumerate(rows):
        if lname is not None:
            cells.append(Cell(W('QLabel', lname, text=text, policy=FILL if fill else None), r, 0))
        if field is not None:
            cells.append(Cell(field, r, 1))
    lay = Box('QFormLayout', name, cells, margins)
    lay.raw_spacing = (10, 10)
    lay.grow = True
    return lay


def page(name, title, layout):
    return W('QWidget', name, attrs={'title': string_xml(title, True)}, layout=layout)


def check(name, text, nofocus=True):
    return W('QCheckBox', name, text=text, nofocus=nofocus)


def tool(name, text, props=None, policy=None):
    return W('QToolButton', name, text=text, tr=False, props=props, policy=policy)


def least50():
    return {'minimumSize': '<size><width>50</width><height>50</height></size>'}


def line(name, props=None):
    return W('QLineEdit', name, props=props)


def combo(name, props=None):
    return W('QComboBox', name, props=props)


def file_field(wname, lay, edit, button):
    return W('QWidget', wname, layout=hbox(lay, [line(edit), tool(button, '...', least50(), ('Preferred',
                                                                                             'Preferred'))],
                                           spacing=5))


def general():
    date = W('QDateTimeEdit', 'dateTimeEdit', props={
        'frame': '<bool>true</bool>', 'wrapping': '<bool>false</bool>',
        'buttonSymbols': '<enum>QAbstractSpinBox::NoButtons</enum>',
        'keyboardTracking': '<bool>false</bool>', 'showGroupSeparator': '<bool>false</bool>',
        'currentSection': '<enum>QDateTimeEdit::DaySection</enum>',
        'displayFormat': string_xml('dd.MM.yyyy hh:mm', False), 'calendarPopup': '<bool>false</bool>'})
    left = W('QWidget', 'wGeneral', layout=vbox('verticalLayout_7', [
        form('formLayout', [('label_53', 'Language', combo('cbLanguages')), ('lStyle', 'Style', combo('cbStyle')),
                            ('label_54', 'Currency', combo('cbCurrency')), ('label_12', 'Date/Time', date)]),
        spacer(20, 40),
        check('cbEnableSounds', 'Enable sounds'), check('cbAutoUpdate', 'Auto update software'),
        check('cbPrintBarCodeOnComplete', 'Print payment bar code on receipt')], (0, 20, 20, 0), 10))
    keyboard = page('tbKeyboardLang', 'Keyboard', vbox('verticalLayout_2', [
        W('QLabel', 'label_46', text='Keyboard language'),
        W('QListWidget', 'lwKeyboardLayouts', nofocus=True,
          props={'selectionMode': '<enum>QAbstractItemView::MultiSelection</enum>'})], (0, 20, 0, 0), 10))
    nominals = page('tbNominals', 'Denominations', vbox('verticalLayout_3', [
        W('QLabel', 'label_61', text='Available denominations'),
        W('QScrollArea', 'saAvalilableNominals', props={'widgetResizable': '<bool>true</bool>'},
          raw=[g.widget_xml(W('QWidget', 'wAvailableNominals', (0, 0, 653, 426)), sc.L, False)])],
        (0, 20, 0, 0), 10))
    top = page('tbTOPProviders', 'TOP providers', vbox('verticalLayout', [
        W('QCheckBox', 'rbFavProvAutoSort', text='Automatically to sort favorite providers'),
        W('QCheckBox', 'rbFavProvCustomSort', text='Custom to sort popular providers'),
        W('QWidget', 'wGeneral_3', layout=hbox('horizontalLayout_3', [
            W('QListWidget', 'lwFavProviders', props=NO_EDIT),
            W('QWidget', 'wGeneral_4', layout=vbox('verticalLayout_4', [
                tool('bFavPrvUp', '<', {'minimumSize': '<size><width>0</width><height>50</height></size>'}),
                tool('bFavPrvDown', '>', {'minimumSize': '<size><width>0</width><height>50</height></size>'}),
                spacer(20, 40)]))], spacing=10))], spacing=10))
    time_button = {'minimumSize': '<size><width>0</width><height>50</height></size>',
                   'maximumSize': '<size><width>50</width><height>50</height></size>'}
    kkm = page('tbKKM', 'KKM', vbox('verticalLayout_8', [
        check('cb_kkmForcePrint', 'Always print receipt'),
        check('cb_kkmAutoZReport', 'Automatic create Z-report'),
        W('QWidget', 'wkkmAutoZReport', layout=vbox('verticalLayout_9', [
            hbox('horizontalLayout_4', [
                W('QLabel', 'label_9', text='Time automatic create Z-report:'),
                tool('bMinusTime', '-', time_button),
                W('QTimeEdit', 'teAutoZReport', props={
                    'minimumSize': '<size><width>0</width><height>52</height></size>',
                    'buttonSymbols': '<enum>QAbstractSpinBox::NoButtons</enum>',
                    'keyboardTracking': '<bool>false</bool>', 'showGroupSeparator': '<bool>false</bool>',
                    'displayFormat': string_xml('hh:mm', True), 'calendarPopup': '<bool>false</bool>',
                    'time': '<time><hour>0</hour><minute>0</minute><second>0</second></time>'}),
                tool('bPlusTime', '+', time_button)]),
            W('QLabel', 'lkkmAutoZReportHelp', wrap=True, align=TOP_LEFT,
              text='* Time at the terminal is different from time to printer. Specify the time at the terminal '
                   'when it is necessary to create a Z-report.'),
            W('QLabel', 'lkkmCurrentTime', text='Current time:')], spacing=10)),
        spacer(20, 40)], spacing=10))
    addon = W('QTabWidget', 'twGeneralAddon', props={'currentIndex': '<number>3</number>'},
              children=[keyboard, nominals, top, kkm])
    right = W('QWidget', 'wGeneral_2', props={'minimumSize': '<size><width>50</width><height>0</height></size>'},
              layout=vbox('verticalLayout_14', [addon], (10, 20, 0, 0), 0))
    return page('tbCustom', 'General', hbox('horizontalLayout_2', [left, right], (10, 0, 10, 0), 0, (2, 3)))


def access():
    band = W('QWidget', 'wAdminCombination', layout=hbox('horizontalLayout_5', [
        W('QLabel', 'label_35', text='Admin unlock combination'), line('leAdminCombination', MASKED)],
        (10, 20, 10, 20), 10))
    inspectors = W('QWidget', 'wAvaibleInspector', layout=vbox('verticalLayout_10', [
        W('QLabel', 'label_60', text='Available inspectors'),
        W('QListWidget', 'lwCollectors', props={'focusPolicy': '<enum>Qt::ClickFocus</enum>',
                                                'alternatingRowColors': '<bool>true</bool>'})],
        (10, 20, 0, 0), 10))
    buttons = W('QWidget', 'wCollectorButtons', layout=vbox('verticalLayout_11', [
        spacer(20, 40), W('QPushButton', 'bAddCollector', text='Add inspector'),
        W('QPushButton', 'bEditCollector', text='Edit inspector'),
        W('QPushButton', 'bRemoveCollector', text='Delete inspector'), spacer(20, 40)], (20, 0, 20, 0), 20))
    editor = W('QWidget', 'wInputCollector', layout=vbox('verticalLayout_12', [
        check('cbCollectorIsAdmin', 'Is administrator'),
        W('QLabel', 'label_36', text='Inspector name'), line('leCollectorName'),
        W('QLabel', 'label_33', text='Phone number'),
        line('leCollectorPhone', {'echoMode': '<enum>QLineEdit::Normal</enum>'}),
        W('QLabel', 'label_34', text='Password'),
        W('QWidget', 'wCollectorPassword', layout=hbox('horizontalLayout_6', [
            line('leCollectorPassword', MASKED),
            W('QPushButton', 'bCollectorShowPwd', text='show',
              props={'autoFillBackground': '<bool>false</bool>', 'checkable': '<bool>true</bool>'})], spacing=10)),
        W('QWidget', 'wCollectorButtons_2', layout=hbox('horizontalLayout_7', [
            W('QPushButton', 'bCollectorApplyChange', text='Apply'),
            W('QPushButton', 'bCollectorCancelChange', text='Cancel'), spacer(40, 20)], spacing=10)),
        spacer(20, 40)], (20, 20, 10, 0), 10))
    body = W('QWidget', 'wAccess', layout=hbox('horizontalLayout_8', [inspectors, buttons, editor], spacing=0))
    return page('tbAccess', 'Access', vbox('verticalLayout_13', [band, body], spacing=0))


def auth():
    left = W('QWidget', 'wAuth', layout=form('formLayout_2', [
        ('label', 'Login', line('leLogin')), ('label_2', 'Password', line('lePassword', MASKED)),
        ('label_3', 'Point ID', line('lePointId')), ('label_4', 'Payment system name', line('lePaySystemName')),
        ('label_14', 'Payment system logo',
         file_field('widget', 'horizontalLayout_25', 'lePaySystemLogo', 'bOpenPaySystemLogo'))]))
    right = W('QWidget', 'wAuth_2', layout=form('formLayout_3', [
        ('label_8', 'Signature type', combo('cbSignType')),
        ('label_5', 'MD5 pass phrase', line('leMD5PassPhrase', MASKED)),
        ('label_6', 'Capi private key',
         file_field('widget_3', 'horizontalLayout_27', 'leCapiPrivateKey', 'bOpenPrivateKey')),
        ('label_7', 'Capi public key',
         file_field('widget_2', 'horizontalLayout_26', 'leCapiPublicKey', 'bOpenPublicKey'))]))
    return page('tbAuth', 'Authorization', hbox('horizontalLayout_9', [left, right], (10, 20, 10, 0), 20))


def devices():
    fixed = {'editable': '<bool>false</bool>'}
    speeds = W('QComboBox', 'cbPrinterPortSpeed',
               raw=['<item>%s</item>' % g.prop('text', string_xml(s, True)) for s in SPEEDS])
    ports = form('formLayout_4', [
        ('label_44', 'Bill validator port', combo('cbBillValidatorPort')),
        ('label_63', 'Coin acceptor port', combo('cbCoinAcceptorPort')),
        ('label_62', 'Dispenser port', combo('cbDispenserPort', fixed)),
        ('label_40', 'Printer port', combo('cbPrinterPort')),
        ('label_37', 'Printer port speed', speeds),
        ('label_38', 'Watchdog port', combo('cbWatchdogPort')),
        ('label_43', 'Modem port', combo('cbModemPort')),
        ('label_41', 'Bar scanner port', combo('cbBarScannerPort'))], margins=(0, 20, 0, 0))
    ports.items.append(Cell(spacer(40, 20), 8, 0))
    two = 'Dispense\n 1 banknote'
    dispenser_pages = W('QStackedWidget', 'dispenserActions', policy=('Minimum', 'Preferred'),
                        props={'currentIndex': '<number>0</number>'}, children=[
        W('QWidget', 'pageDispenser', layout=hbox('horizontalLayout_22', [
            W('QPushButton', 'bPurge', text='Purge'), W('QPushButton', 'bTestDispense', text='Test\ndispense'),
            W('QPushButton', 'bDispenseBanknote', text=two)], spacing=10)),
        W('QWidget', 'pageRecycler', layout=hbox('horizontalLayout_23', [
            W('QComboBox', 'cbCassetteNominals', policy=('Preferred', 'Fixed')),
            W('QPushButton', 'bSetCassetteNominal', text='Set\nnominal'),
            W('QPushButton', 'bDispenseFromCassette', text=two)], spacing=10))])
    fdisp = W('QFrame', 'fDispenser', props={'minimumSize': '<size><width>0</width><height>50</height></size>'},
              layout=Box('QGridLayout', 'gridLayout_2', [
                  Cell(W('QLabel', 'lDispNoteState', align=TOP_LEFT, policy=('Minimum', 'Preferred'),
                         props={'textFormat': '<enum>Qt::AutoText</enum>'}), 0, 0, 2, 2),
                  Cell(W('QGroupBox', 'gbDispenserCassettes', policy=('Minimum', 'Minimum'),
                         props={'title': string_xml('Dispenser cassettes', True)},
                         layout=vbox('verticalLayout_30', [], margins=(None, None, None, None))), 0, 2),
                  Cell(spacer(20, 40), 1, 2),
                  Cell(W('QWidget', 'wDevices_4', policy=('Preferred', 'Maximum'),
                         layout=hbox('horizontalLayout_11', [dispenser_pages])), 2, 0, 1, 3)],
                  (None, None, None, None)))
    tab_disp = page('tabDispenser', 'Dispenser', hbox('horizontalLayout_19', [fdisp], spacing=0))
    tab_bill = page('tabTestBillValidator', 'Bill validator', vbox('verticalLayout_29', [
        W('QTextEdit', 'teBillLog', props={'textInteractionFlags': '<set>Qt::NoTextInteraction</set>'}),
        hbox('horizontalLayout_21', [W('QPushButton', 'pbBillEnable', text='Enable'),
                                     W('QPushButton', 'pbBillDisable', text='Disable')],
             (None, None, None, None))], (0, 10, 0, 10)))
    printer = Box('QGridLayout', 'gridLayout_3', [
        Cell(W('QLabel', 'label_55', text='Printer paper width', policy=('Preferred', 'Preferred')), 0, 0),
        Cell(line('lePaperWidth'), 1, 0),
        Cell(W('QLabel', 'label_17', text='Number of large characters per line'), 3, 0),
        Cell(line('leBigCharCount'), 4, 0), Cell(W('QPushButton', 'pbBigCharsDefault', text='Default'), 4, 1),
        Cell(W('QLabel', 'label_19', text='Number of small characters per line'), 5, 0),
        Cell(line('leSmallCharCount'), 6, 0), Cell(W('QPushButton', 'pbSmallCharsDefault', text='Default'), 6, 1),
        Cell(W('QPushButton', 'pbCustomPrinterSettings', text='Custom settings'), 7, 0, 1, 2),
        Cell(spacer(20, 40), 8, 0, 1, 2)], (10, 20, 10, 0), 10)
    tab_printer = page('tabPrinter', 'Printer', printer)
    other = page('tab_3', 'Other', hbox('horizontalLayout_20', [W('QWidget', 'wDevices_2', layout=vbox(
        'verticalLayout_15', [check('cbBarScannerAlwaysOn', 'Bar scanner always on'),
                              check('cbAutoSearch', 'Auto search devices'),
                              check('cbScanLPT', 'Search devices on LPT ports'),
                              check('cbDebugLog', 'Debug log', nofocus=False), spacer(20, 40)],
        (0, 0, 0, 10), 0))], spacing=0))
    tabs = W('QTabWidget', 'twDevices', props={'currentIndex': '<number>0</number>'},
             children=[tab_disp, tab_bill, tab_printer, other])
    return page('tbDevices', 'Devices', hbox('horizontalLayout_10', [
        W('QWidget', 'wDevices', layout=ports),
        W('QWidget', 'wDevices_6', layout=vbox('verticalLayout_16', [tabs], (10, 20, 0, 0)))],
        (10, 0, 10, 0), 20))


def plugins():
    rows = [('label_15', 'Bill validator plugin', 'cbBillvalidatorPlugin'),
            ('label_64', 'Coin acceptor plugin', 'cbCoinAcceptorPlugin'),
            ('label_70', 'Dispenser plugin', 'cbDispenserPlugin'), ('label_13', 'Modem plugin', 'cbModemPlugin'),
            ('label_10', 'Printer plugin', 'cbPrinterPlugin'), ('label_11', 'Watchdog plugin', 'cbWatchdogPlugin'),
            ('label_16', 'Bar scanner plugin', 'cbBarScannerPlugin'),
            ('lSplashScreenPlugin', 'SplashScreen plugin', 'cbSplashScreenPlugin')]
    lay = form('formLayout_6', [(l, t, combo(n, {'editable': '<bool>false</bool>'} if n == 'cbDispenserPlugin'
                                            else None)) for l, t, n in rows])
    return page('tbPlugins', 'Plugins', hbox('horizontalLayout_12', [W('QWidget', 'wPlugins', layout=lay)],
                                             (10, 20, 10, 0), 20))


def connection():
    modem = W('QWidget', 'wConnection_2', layout=form('formLayout_8', [
        ('label_47', 'Modem login', line('leModemLogin')), ('label_49', 'Modem password', line('leModemPass', MASKED)),
        ('label_39', 'Modem phone number', line('lePhoneNumber')),
        ('label_45', 'Modem init string', line('leInitString'))], fill=False))
    proxy = W('QWidget', 'wConnection_4', layout=form('formLayout_9', [
        ('label_51', 'Proxy host', line('leProxyHost')), ('label_50', 'Proxy port', line('leProxyPort')),
        ('label_42', 'Proxy login', line('leProxyLogin')),
        ('label_52', 'Proxy password', line('leProxyPassword', MASKED)),
        ('label_48', 'Custom connection name', line('leCustomConnectionName'))], fill=False))
    left = W('QWidget', 'wConnection', layout=vbox('verticalLayout_17', [
        check('cbUseModem', 'Use modem connection'), modem,
        W('QWidget', 'wConnection_5', layout=hbox('horizontalLayout_14', [
            W('QPushButton', 'bCheckConnection', text='Check connection'),
            W('QLabel', 'lCheckConnectionResult', wrap=True)], spacing=10)),
        spacer(20, 40),
        W('QLabel', 'label_59', text='* The settings will take effect only after restarting the program')],
        spacing=10))
    right = W('QWidget', 'wConnection_3', layout=vbox('verticalLayout_18', [
        check('cbUseProxy', 'Use proxy connection'), proxy, spacer(20, 40)], spacing=10))
    return page('tbConnection', 'Connection', hbox('horizontalLayout_13', [left, right], (10, 20, 10, 0), 20))


def paths():
    editable = {'editable': '<bool>true</bool>'}
    pairs = [('verticalLayout_19', 'label_26', 'Database path', 'cbDatabasePath'),
             ('verticalLayout_20', 'label_22', 'Log path', 'cbLogPath'),
             ('verticalLayout_21', 'label_18', 'Advert path', 'cbAdvertPath'),
             ('verticalLayout_22', 'label_57', 'Advert in second screen path', 'cbSecondAdvertPath')]
    left = W('QWidget', 'wPath', layout=vbox('verticalLayout_23', [
        vbox(lay, [W('QLabel', l, text=t), combo(n, editable)], (None, None, None, None)) for lay, l, t, n in pairs]
        + [spacer(20, 40)], (0, 20, 0, 0), 10))
    b50 = least50()
    edit = W('QWidget', 'pGateUrlsEdit', layout=vbox('verticalLayout_25', [
        W('QWidget', 'wPath_4', layout=hbox('horizontalLayout_16', [
            W('QListWidget', 'lwGateUrls', props=NO_EDIT),
            W('QWidget', 'wPath_5', layout=vbox('verticalLayout_24', [
                tool('bGateUrlUp', '<', b50), tool('bGateUrlDown', '>', b50), tool('bGateUrlDel', '-', b50),
                spacer(20, 40)], spacing=10))], spacing=10)),
        W('QWidget', 'wPath_3', props={'minimumSize': '<size><width>50</width><height>0</height></size>'},
          layout=hbox('horizontalLayout_15', [line('leGateUrl'), tool('bGateUrlAdd', '+', b50)], spacing=10)),
        W('QPushButton', 'bGateUrlsApply', text='Apply')], (0, 10, 0, 0), 10))
    result = W('QWidget', 'pGateUrlsResult', layout=vbox('verticalLayout_28', [
        W('QWidget', 'wPath_7', layout=vbox('verticalLayout_27', [
            W('QLabel', 'lGateUrls', align=TOP_LEFT),
            W('QPushButton', 'bGateUrlsEdit', text='Edit ...')], spacing=10))], (0, 10, 0, 0), 10))
    stack = W('QStackedWidget', 'swGateUrls', props={'currentIndex': '<number>1</number>'}, children=[edit, result])
    right = W('QWidget', 'wPath_2', layout=vbox('verticalLayout_26', [
        W('QWidget', 'wPath_6', layout=form('formLayout_10', [
            ('label_24', 'Updater URL', line('leUpdaterUrl')),
            ('label_25', 'Updater information file name', line('leUpdaterFileName')),
            ('label_21', 'Monitoring URL', line('leMonitoringUrl'))])),
        W('QLabel', 'label_23', text='Gate URLs', policy=('Preferred', 'Preferred')), stack], (10, 20, 0, 0), 10))
    return page('tbPath', 'Paths', hbox('horizontalLayout_17', [left, right], (10, 0, 10, 0), 20, (1, 1)))


def info():
    rows = [('label_31', 'Manager phone', 'leManagerProne'), ('label_27', 'Office address', 'leOfficeAddress'),
            ('label_30', 'Dealer info', 'leDealerInfo'), ('label_32', 'On screen info', 'leOnScreenInfo'),
            ('label_56', 'Feedback Email', 'leSenderEmail'), ('label_29', 'Dealer VAT number', 'leDealerInn'),
            ('label_28', 'Point address', 'lePointAddress'),
            ('label_58', 'Tax Payers Identification Number', 'leTPIN')]
    return page('tbInfo', 'Information', hbox('horizontalLayout_18', [
        W('QWidget', 'wInfo', layout=form('formLayout_11', [(l, t, line(n)) for l, t, n in rows]))],
        (10, 20, 10, 0), 0))


def settings_form():
    tabs = W('QTabWidget', 'tbSettings', nofocus=True, props={'currentIndex': '<number>0</number>'},
             children=[general(), access(), auth(), devices(), plugins(), connection(), paths(), info()])
    keyboard = W('QWidget', 'wKeyboardWrapper', policy=('Preferred', 'Maximum'), layout=vbox('verticalLayout_5', [
        Box('QGridLayout', 'gridLayout', [
            Cell(spacer(20, 40), 0, 1), Cell(spacer(40, 20), 1, 0), Cell(W('QWidget', 'wKeyboard'), 1, 1),
            Cell(spacer(40, 20), 1, 2), Cell(spacer(20, 40), 2, 1)], (None, None, None, None))],
        (10, 0, 10, 0), 0))
    bar_button = ('Minimum', 'Expanding')
    buttons = W('QWidget', 'wButtons', props={
        'minimumSize': '<size><width>0</width><height>100</height></size>',
        'maximumSize': '<size><width>16777215</width><height>100</height></size>'},
        layout=hbox('horizontalLayout', [
            W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=bar_button),
            W('QLabel', 'lCurrentTime', text='TextLabel', align='Qt::AlignCenter', policy=FILL),
            W('QPushButton', 'pbNext', text='Save', nofocus=True, policy=bar_button)], spacing=0))
    top = W('QWidget', 'SettingsForm', (0, 0, 1126, 838), style=sheet(),
            props={'windowTitle': string_xml('Form', True)},
            layout=vbox('verticalLayout_6', [tabs, keyboard, buttons], (0, 10, 0, 0), 0))
    return top


def main():
    top = settings_form()
    stops = '<tabstops>\n%s\n</tabstops>\n' % '\n'.join('<tabstop>%s</tabstop>' % n for n in TAB_ORDER)
    g.write_form(OUT, top, sc.L, stops, scaled=False)
    # Properties without a plain setter, and the forms' field growth.
    with open(OUT, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('<property name="showGroupSeparator">', '<property name="showGroupSeparator" stdset="0">')
    text = text.replace('<layout class="QFormLayout" name="formLayout">',
                        '<layout class="QFormLayout" name="formLayout">'
                        '<property name="fieldGrowthPolicy"><enum>QFormLayout::AllNonFixedFieldsGrow</enum></property>')
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
