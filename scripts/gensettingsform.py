#!/usr/bin/env python3
"""Writes the default skin's settings editor forms for both screen sizes.

Places are given for 1280x1024; the 1024x768 form takes them scaled by 0.8
across and 0.75 down. Run from the tree's root: scripts/gensettingsform.py
"""
import os
import sys

sys.path.insert(0, 'scripts')
import genskinforms as g  # noqa: E402
from genskinforms import W, Lay, string_xml  # noqa: E402

NOFOCUS = 'Qt::NoFocus'
MASKED = {'echoMode': '<enum>QLineEdit::Password</enum>'}
TOP_LEFT = 'Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop'

TAB_ORDER = ['cbLanguages', 'cbCurrency', 'cbStyle', 'teAutoZReport', 'bMinusTime', 'bPlusTime',
             'leAdminCombination', 'bAddCollector', 'bRemoveCollector', 'leCollectorName', 'leCollectorPhone',
             'leCollectorPassword', 'bCollectorApplyChange', 'leLogin', 'lePassword', 'lePointId',
             'lePaySystemName', 'cbSignType', 'leMD5PassPhrase', 'leCapiPrivateKey', 'leCapiPublicKey',
             'lePaySystemLogo', 'cbBillValidatorPort', 'cbPrinterPort', 'cbPrinterPortSpeed', 'lePaperWidth',
             'cbModemPort', 'cbWatchdogPort', 'cbBarScannerPort', 'cbPrinterPlugin', 'cbBillvalidatorPlugin',
             'cbSplashScreenPlugin', 'cbModemPlugin', 'cbWatchdogPlugin', 'cbBarScannerPlugin', 'leModemLogin',
             'leModemPass', 'lePhoneNumber', 'leInitString', 'leProxyHost', 'leProxyPort', 'leProxyLogin',
             'leProxyPassword', 'leCustomConnectionName', 'bCheckConnection', 'cbDatabasePath', 'cbLogPath',
             'cbAdvertPath', 'cbSecondAdvertPath', 'leGateUrl', 'leMonitoringUrl', 'leUpdaterUrl',
             'leUpdaterFileName', 'leManagerProne', 'leDealerInn', 'leOfficeAddress', 'lePointAddress',
             'leDealerInfo', 'leOnScreenInfo', 'leSenderEmail']

SPEEDS = ['1200', '2400', '4800', '9600', '14400', '19200', '38400', '57600', '115200']

PAGES = ['tbCustom', 'tbAccess', 'tbAuth', 'tbDevices', 'tbPlugins', 'tbConnection', 'tbPath', 'tbInfo',
         'tbKeyboardLang', 'tbNominals', 'tbTOPProviders', 'tbKKM', 'tabPrinter', 'tabDispenser',
         'tabTestBillValidator']
GREY_BUTTONS = ['bGateUrlsEdit', 'bGateUrlsApply', 'bCheckConnection', 'bAddCollector', 'bEditCollector',
                'bRemoveCollector', 'bCollectorApplyChange', 'bCollectorCancelChange', 'bCollectorShowPwd', 'bPurge',
                'bTestDispense', 'bDispenseBanknote', 'pbBillEnable', 'pbBillDisable', 'bDispenseFromCassette',
                'bSetNominal', 'pbBigCharDefault', 'pbSmallCharDefault', 'pbCustomPrinterSettings']
GREY_PRESSED = [b for b in GREY_BUTTONS if b not in ('bCollectorShowPwd', 'bDispenseFromCassette', 'bSetNominal')]
GREY_DISABLED = ['bCheckConnection', 'bAddCollector', 'bEditCollector', 'bRemoveCollector', 'bCollectorApplyChange',
                 'bCollectorCancelChange', 'pbBillEnable', 'pbBillDisable', 'bDispenseFromCassette', 'bSetNominal']


class Form:
    def __init__(self, L):
        self.L = L

    def g(self, x, y, w, h):
        return g.sg(self.L, x, y, w, h)

    def cap(self, name, text, x, y, w=400, h=16):
        # Three rows more above and below the place: the font's descenders
        # and accents need them, and the text's middle stays where it was.
        return W('QLabel', name, self.g(x, y - 3, w, h + 6), text=text)

    def field(self, cls, name, cap, text, x, row, w, props=None, nofocus=False, cap_dx=20, raw=()):
        """A caption over its field in the page grid (rows from 1)."""
        fy = 30 + 70 * (row - 1)
        return [self.cap(cap, text, x + cap_dx, fy - 20, w),
                W(cls, name, self.g(x, fy, w, 40), props=props, nofocus=nofocus, raw=list(raw))]

    def check(self, name, text, x, y, w, h=40, nofocus=True):
        return W('QCheckBox', name, self.g(x, y, w, h), text=text, nofocus=nofocus)

    def push(self, name, text, x, y, w, h, props=None):
        return W('QPushButton', name, self.g(x, y, w, h), text=text, props=props)

    def tool(self, name, text, x, y, w, h):
        return W('QToolButton', name, self.g(x, y, w, h), text=text, tr=False)

    @staticmethod
    def page(name, title, children, layout=None):
        return W('QWidget', name, attrs={'title': string_xml(title, True)}, children=children, layout=layout)

    # ------------------------------------------------------------ pages

    def general(self):
        L = self.L
        kids = []
        for row, (n, c, t) in enumerate((('cbLanguages', 'label_53', 'Language'), ('cbStyle', 'lStyle', 'Style'),
                                         ('cbCurrency', 'label_54', 'Currency')), 1):
            kids += self.field('QComboBox', n, c, t, 30, row, 270)
        kids += self.field('QDateTimeEdit', 'dateTimeEdit', 'label_12', 'Date/Time', 30, 4, 270, props={
            'buttonSymbols': '<enum>QAbstractSpinBox::NoButtons</enum>',
            'keyboardTracking': '<bool>true</bool>',
            'displayFormat': string_xml('dd.MM.yyyy hh:mm', False)})
        # Clear of the frame beside them.
        kids += [self.check('cbEnableSounds', 'Enable sounds', 30, 300, 540),
                 self.check('cbAutoUpdate', 'Auto update software', 30, 340, 540),
                 self.check('cbPrintBarCodeOnComplete', 'Print payment bar code on receipt', 30, 380, 540)]
        keyboard = self.page('tbKeyboardLang', 'Keyboard', [], Lay('QVBoxLayout', 'verticalLayout_2', [
            W('QLabel', 'label_46', text='Keyboard language'),
            W('QListWidget', 'lwKeyboardLayouts', nofocus=True,
              props={'selectionMode': '<enum>QAbstractItemView::MultiSelection</enum>'})],
            margins=(None, None, None, None)))
        nominals = self.page('tbNominals', 'Denominations', [], Lay('QVBoxLayout', 'verticalLayout_3', [
            W('QLabel', 'label_61', text='Available denominations'),
            W('QScrollArea', 'saAvalilableNominals', props={'frameShape': '<enum>QFrame::Box</enum>',
                                                            'widgetResizable': '<bool>true</bool>'},
              raw=[g.widget_xml(W('QWidget', 'wAvailableNominals', self.g(0, 0, 625, 337)), L, False)])],
            margins=(None, None, None, None)))
        top = self.page('tbTOPProviders', 'TOP providers', [
            W('QRadioButton', 'rbFavProvAutoSort', self.g(10, 8, 581, 30),
              text='Automatically to sort favorite providers'),
            W('QRadioButton', 'rbFavProvCustomSort', self.g(10, 46, 581, 30), text='Custom to sort popular providers'),
            W('QListWidget', 'lwFavProviders', self.g(10, 83, 540, 291),
              props={'editTriggers': '<set>QAbstractItemView::NoEditTriggers</set>'}),
            self.tool('bFavPrvUp', '<', 558, 186, 50, 50),
            self.tool('bFavPrvDown', '>', 558, 259, 50, 50)])
        box = {'frameShape': '<enum>QFrame::Box</enum>', 'frameShadow': '<enum>QFrame::Raised</enum>'}
        kkm = self.page('tbKKM', 'KKM', [
            self.check('cb_kkmForcePrint', 'Always print receipt', 10, 8, 570),
            self.check('cb_kkmAutoZReport', 'Automatic create Z-report', 10, 48, 571),
            W('QFrame', 'fkkmAutoZReport', self.g(10, 88, 621, 131), props=box, children=[
                W('QLabel', 'label_9', self.g(10, 10, 381, 41), text='Time automatic create Z-report:'),
                self.tool('bMinusTime', '-', 390, 10, 51, 41),
                W('QTimeEdit', 'teAutoZReport', self.g(440, 10, 81, 41), props={
                    'buttonSymbols': '<enum>QAbstractSpinBox::NoButtons</enum>',
                    'keyboardTracking': '<bool>false</bool>',
                    'displayFormat': string_xml('hh:mm', True)}),
                self.tool('bPlusTime', '+', 520, 10, 41, 41),
                W('QLabel', 'lkkmAutoZReportHelp', self.g(10, 60, 601, 41), wrap=True, align=TOP_LEFT,
                  text='* Time at the terminal is different from time to printer. Specify the time at the '
                       'terminal when it is necessary to create a Z-report.'),
                W('QLabel', 'lkkmCurrentTime', self.g(10, 100, 551, 21), text='Current time:')])])
        addon = W('QTabWidget', 'twGeneralAddon', props={'currentIndex': '<number>0</number>'}, children=[keyboard, nominals, top, kkm])
        kids.append(W('QFrame', 'frameAddon', self.g(580, 0, 651, 441),
                      props={'frameShape': '<enum>QFrame::StyledPanel</enum>',
                             'frameShadow': '<enum>QFrame::Plain</enum>'},
                      layout=Lay('QVBoxLayout', 'verticalLayout', [addon], margins=(1, 1, 1, 1), spacing=1)))
        return self.page('tbCustom', 'General', kids)

    def access(self):
        plain = {'frameShape': '<enum>QFrame::StyledPanel</enum>', 'frameShadow': '<enum>QFrame::Plain</enum>'}
        editor = W('QFrame', 'fInputCollector', self.g(660, 80, 560, 360), props=plain, children=[
            self.check('cbCollectorIsAdmin', 'Is administrator', 11, 10, 571),
            self.cap('label_36', 'Inspector name', 30, 58, 400), W('QLineEdit', 'leCollectorName', self.g(10, 78, 540, 40)),
            self.cap('label_33', 'Phone number', 30, 128, 400),
            W('QLineEdit', 'leCollectorPhone', self.g(10, 148, 540, 40)),
            self.cap('label_34', 'Password', 30, 198, 400),
            W('QLineEdit', 'leCollectorPassword', self.g(10, 218, 431, 40), props=dict(MASKED)),
            self.push('bCollectorShowPwd', 'show', 451, 210, 101, 51,
                      props={'checkable': '<bool>true</bool>', 'autoFillBackground': '<bool>false</bool>'}),
            self.push('bCollectorApplyChange', 'Apply', 190, 270, 162, 83),
            self.push('bCollectorCancelChange', 'Cancel', 380, 270, 162, 83)])
        return self.page('tbAccess', 'Access', [
            self.cap('label_35', 'Admin unlock combination', 40, 10),
            W('QLineEdit', 'leAdminCombination', self.g(20, 30, 1201, 40), props=dict(MASKED)),
            self.cap('label_60', 'Available inspectors', 40, 86),
            W('QListWidget', 'lwCollectors', self.g(20, 110, 451, 331),
              props={'focusPolicy': '<enum>Qt::ClickFocus</enum>', 'alternatingRowColors': '<bool>true</bool>',
                     'currentRow': '<number>-1</number>'}),
            self.push('bAddCollector', 'Add inspector', 480, 140, 175, 83),
            self.push('bEditCollector', 'Edit inspector', 480, 230, 175, 83),
            self.push('bRemoveCollector', 'Delete inspector', 480, 320, 175, 83),
            editor])

    def auth(self):
        kids = []
        left = [('leLogin', 'label', 'Login', None), ('lePassword', 'label_2', 'Password', MASKED),
                ('lePointId', 'label_3', 'Point ID', None), ('lePaySystemName', 'label_4', 'Payment system name', None)]
        for row, (n, c, t, p) in enumerate(left, 1):
            kids += self.field('QLineEdit', n, c, t, 30, row, 570, props=dict(p) if p else None)
        kids += self.field('QLineEdit', 'lePaySystemLogo', 'label_14', 'Payment system logo', 30, 5, 521)
        kids.append(self.tool('bOpenPaySystemLogo', '...', 560, 310, 41, 41))
        kids += self.field('QComboBox', 'cbSignType', 'label_8', 'Signature type', 630, 1, 570)
        kids += self.field('QLineEdit', 'leMD5PassPhrase', 'label_5', 'MD5 pass phrase', 630, 2, 570,
                           props=dict(MASKED))
        kids += self.field('QLineEdit', 'leCapiPrivateKey', 'label_6', 'Capi private key', 630, 3, 521)
        kids.append(self.tool('bOpenPrivateKey', '...', 1160, 170, 41, 41))
        kids += self.field('QLineEdit', 'leCapiPublicKey', 'label_7', 'Capi public key', 630, 4, 521)
        kids.append(self.tool('bOpenPublicKey', '...', 1160, 240, 41, 41))
        return self.page('tbAuth', 'Authorization', kids)

    def devices(self):
        L = self.L
        kids = []
        fixed = {'editable': '<bool>false</bool>'}
        for row, (n, c, t) in enumerate((('cbBillValidatorPort', 'label_44', 'Bill validator port'),
                                         ('cbCoinAcceptorPort', 'label_63', 'Coin acceptor port'),
                                         ('cbDispenserPort', 'label_62', 'Dispenser port'),
                                         ('cbPrinterPort', 'label_40', 'Printer port')), 1):
            kids += self.field('QComboBox', n, c, t, 30, row, 261, props=dict(fixed) if n == 'cbDispenserPort' else None)
        kids += self.field('QComboBox', 'cbPrinterPortSpeed', 'label_37', 'Printer port speed', 30, 5, 261,
                           raw=g.items(SPEEDS))
        for row, (n, c, t) in enumerate((('cbWatchdogPort', 'label_38', 'Watchdog port'),
                                         ('cbModemPort', 'label_43', 'Modem port'),
                                         ('cbBarScannerPort', 'label_41', 'Bar scanner port')), 1):
            f = self.field('QComboBox', n, c, t, 310, row, 251, cap_dx=6)
            if row == 1:
                f[0].geom = self.g(316, 4, 251, 22)
            kids += f
        kids += [self.check('cbBarScannerAlwaysOn', 'Bar scanner always on', 305, 240, 362),
                 self.check('cbAutoSearch', 'Auto search devices', 305, 280, 362),
                 self.check('cbScanLPT', 'Search devices on LPT ports', 305, 320, 362),
                 self.check('cbDebugLog', 'Debug log', 305, 360, 362, nofocus=False)]
        tall = {'minimumSize': '<size><width>0</width><height>%d</height></size>' % L.px(50)}
        dispenser_page = W('QWidget', 'pageDispenser', layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
            W('QPushButton', 'bPurge', text='Purge', props=dict(tall)),
            W('QPushButton', 'bDispenseBanknote', text='Dispense\n1 banknote', props=dict(tall)),
            W('QPushButton', 'bTestDispense', text='Test\ndispense', props=dict(tall))],
            margins=(None, None, None, None)))
        recycler_page = W('QWidget', 'pageRecycler', layout=Lay('QHBoxLayout', 'horizontalLayout_3', [
            W('QComboBox', 'cbCassetteNominals', style='background-color: white;', props=dict(tall)),
            W('QPushButton', 'bSetNominal', text='Set\n nominal', props=dict(tall)),
            W('QPushButton', 'bDispenseFromCassette', text='Dispense\n1 banknote', props=dict(tall))],
            margins=(None, None, None, None)))
        grid = ('<layout class="QGridLayout" name="gridLayout">'
                '<item row="0" column="0">%s</item><item row="0" column="1">%s</item>'
                '<item row="1" column="0" colspan="2">%s</item></layout>' % (
                    g.widget_xml(W('QLabel', 'lDispNoteState', policy=('Minimum', 'Preferred'), align=TOP_LEFT,
                                   props={'textFormat': '<enum>Qt::AutoText</enum>'}), L, False),
                    g.widget_xml(W('QGroupBox', 'gbDispenserCassettes', policy=('Minimum', 'Minimum'),
                                   props={'title': string_xml('Dispenser cassettes', True)},
                                   layout=Lay('QVBoxLayout', 'verticalLayout_30', [],
                                              margins=(None, None, None, None))), L, False),
                    g.widget_xml(W('QStackedWidget', 'dispenserActions', policy=('Preferred', 'Maximum'),
                                   style='background-color: transparent;', props={'currentIndex': '<number>0</number>'},
                                   children=[dispenser_page, recycler_page]), L, False)))
        dispenser = self.page('tabDispenser', 'Dispenser', [
            W('QFrame', 'fDispenser', self.g(0, 0, 539, 370),
              props={'frameShape': '<enum>QFrame::NoFrame</enum>', 'frameShadow': '<enum>QFrame::Raised</enum>'},
              raw=[grid])])
        bill = self.page('tabTestBillValidator', 'Bill validator', [], Lay('QVBoxLayout', 'verticalLayout_4', [
            W('QTextEdit', 'teBillLog', style='background-color: white;',
              props={'textInteractionFlags': '<set>Qt::NoTextInteraction</set>'}),
            Lay('QHBoxLayout', 'horizontalLayout', [
                W('QPushButton', 'pbBillEnable', text='Enable', props=dict(tall)),
                W('QPushButton', 'pbBillDisable', text='Disable', props=dict(tall))],
                margins=(None, None, None, None), spacing=6)], spacing=6))
        # The tab widget lies in the frame's layout, whose writer scales the
        # places inside it: so these are given at 1280x1024, once scaled.
        def cap(name, text, x, y, w):
            return W('QLabel', name, (x, y - 3, w, 22), text=text)

        def push(name, text, x, y, w, h):
            return W('QPushButton', name, (x, y, w, h), text=text, props=dict(tall))
        printer = self.page('tabPrinter', 'Printer', [
            cap('label_55', 'Printer paper width', 20, 20, 281),
            W('QLineEdit', 'lePaperWidth', (20, 40, 281, 40)),
            cap('label_65', 'Number of large characters per line', 20, 90, 320),
            W('QLineEdit', 'leBigCharCount', (20, 110, 291, 40)),
            push('pbBigCharDefault', 'Default', 350, 110, 164, 50),
            cap('label_66', 'Number of small characters per line', 20, 160, 320),
            W('QLineEdit', 'leSmallCharCount', (20, 180, 291, 40)),
            push('pbSmallCharDefault', 'Default', 350, 180, 164, 50),
            push('pbCustomPrinterSettings', 'Custom settings', 20, 240, 291, 50)])
        tabs = W('QTabWidget', 'twDevices', props={'currentIndex': '<number>0</number>'}, children=[dispenser, bill, printer])
        kids.append(W('QFrame', 'frameDevices', self.g(670, 10, 551, 441),
                      props={'frameShape': '<enum>QFrame::StyledPanel</enum>',
                             'frameShadow': '<enum>QFrame::Plain</enum>', 'lineWidth': '<number>1</number>'},
                      layout=Lay('QVBoxLayout', 'verticalLayout_6', [tabs], margins=(5, 5, 5, 5), spacing=0)))
        return self.page('tbDevices', 'Devices', kids)

    def plugins(self):
        kids = []
        fixed = {'editable': '<bool>false</bool>'}
        left = [('cbBillvalidatorPlugin', 'label_15', 'Bill validator plugin', 28),
                ('cbCoinAcceptorPlugin', 'label_64', 'Coin acceptor plugin', 98),
                ('cbDispenserPlugin', 'label_70', 'Dispenser plugin', 170),
                ('cbModemPlugin', 'label_13', 'Modem plugin', 247),
                ('cbPrinterPlugin', 'label_10', 'Printer plugin', 320)]
        right = [('cbWatchdogPlugin', 'label_11', 'Watchdog plugin', 30),
                 ('cbBarScannerPlugin', 'label_16', 'Bar scanner plugin', 100),
                 ('cbSplashScreenPlugin', 'lSplashScreenPlugin', 'SplashScreen plugin', 170)]
        for x, column in ((20, left), (420, right)):
            for n, c, t, y in column:
                kids += [self.cap(c, t, x + 20, y - 20, 381),
                         W('QComboBox', n, self.g(x, y, 381, 40),
                           props=dict(fixed) if n == 'cbDispenserPlugin' else None)]
        return self.page('tbPlugins', 'Plugins', kids)

    def connection(self):
        def at(name, cap, text, x, y, w, props=None):
            return [self.cap(cap, text, x + 20, y - 20, w), W('QLineEdit', name, self.g(x, y, w, 40), props=props)]
        kids = [self.check('cbUseModem', 'Use modem connection', 30, 20, 571)]
        kids += at('leModemLogin', 'label_47', 'Modem login', 30, 100, 270)
        kids += at('leModemPass', 'label_49', 'Modem password', 330, 100, 270, dict(MASKED))
        kids += at('lePhoneNumber', 'label_39', 'Modem phone number', 30, 170, 570)
        kids += at('leInitString', 'label_45', 'Modem init string', 30, 240, 570)
        kids.append(self.check('cbUseProxy', 'Use proxy connection', 630, 20, 571))
        kids += at('leProxyHost', 'label_51', 'Proxy host', 630, 100, 270)
        kids += at('leProxyPort', 'label_50', 'Proxy port', 930, 100, 270)
        kids += at('leProxyLogin', 'label_42', 'Proxy login', 630, 170, 270)
        kids += at('leProxyPassword', 'label_52', 'Proxy password', 930, 170, 270, dict(MASKED))
        kids += at('leCustomConnectionName', 'label_48', 'Custom connection name', 630, 240, 570)
        kids += [self.push('bCheckConnection', 'Check connection', 30, 310, 180, 83),
                 W('QLabel', 'lCheckConnectionResult', self.g(220, 310, 381, 81), wrap=True),
                 self.cap('label_59', '* The settings will take effect only after restarting the program',
                          30, 420, 1191)]
        return self.page('tbConnection', 'Connection', kids)

    def paths(self):
        kids = []
        editable = {'editable': '<bool>true</bool>'}
        for row, (n, c, t) in enumerate((('cbDatabasePath', 'label_26', 'Database path'),
                                         ('cbLogPath', 'label_22', 'Log path'),
                                         ('cbAdvertPath', 'label_18', 'Advert path'),
                                         ('cbSecondAdvertPath', 'label_57', 'Advert in second screen path')), 1):
            kids += self.field('QComboBox', n, c, t, 30, row, 571, props=dict(editable))
        for row, (n, c, t) in enumerate((('leUpdaterUrl', 'label_24', 'Updater URL'),
                                         ('leUpdaterFileName', 'label_25', 'Updater information file name'),
                                         ('leMonitoringUrl', 'label_21', 'Monitoring URL')), 1):
            kids += self.field('QLineEdit', n, c, t, 640, row, 570)
        edit = W('QWidget', 'pGateUrlsEdit', children=[
            W('QListWidget', 'lwGateUrls', self.g(10, 5, 510, 151),
              props={'editTriggers': '<set>QAbstractItemView::NoEditTriggers</set>'}),
            self.tool('bGateUrlUp', '<', 530, 17, 40, 40),
            self.tool('bGateUrlDown', '>', 530, 60, 40, 40),
            self.tool('bGateUrlDel', '-', 530, 110, 40, 40),
            W('QLineEdit', 'leGateUrl', self.g(10, 163, 401, 40)),
            self.tool('bGateUrlAdd', '+', 420, 160, 40, 40),
            self.push('bGateUrlsApply', 'Apply', 470, 160, 101, 41)])
        result = W('QWidget', 'pGateUrlsResult', children=[
            W('QLabel', 'lGateUrls', self.g(10, 10, 431, 191), align=TOP_LEFT),
            self.push('bGateUrlsEdit', 'Edit ...', 447, 30, 128, 51)])
        kids += [self.cap('label_23', 'Gate URLs', 660, 220, 400),
                 W('QStackedWidget', 'swGateUrls', self.g(640, 240, 581, 211),
                   props={'frameShape': '<enum>QFrame::Box</enum>', 'frameShadow': '<enum>QFrame::Raised</enum>',
                          'currentIndex': '<number>0</number>'},
                   children=[edit, result])]
        return self.page('tbPath', 'Paths', kids)

    def info(self):
        kids = []
        for x, column in ((30, (('leManagerProne', 'label_31', 'Manager phone'),
                                ('leOfficeAddress', 'label_27', 'Office address'))),
                          (630, (('leDealerInn', 'label_29', 'Dealer VAT number'),
                                 ('lePointAddress', 'label_28', 'Point address')))):
            for row, (n, c, t) in enumerate(column, 1):
                kids += self.field('QLineEdit', n, c, t, x, row, 570)
        for row, (n, c, t) in enumerate((('leTPIN', 'label_58', 'Tax Payers Identification Number'),
                                         ('leDealerInfo', 'label_30', 'Dealer info'),
                                         ('leOnScreenInfo', 'label_32', 'On screen info'),
                                         ('leSenderEmail', 'label_56', 'Feedback Email')), 3):
            kids += self.field('QLineEdit', n, c, t, 30, row, 1170)
        return self.page('tbInfo', 'Information', kids)

    # ------------------------------------------------------------ the form

    def style(self, name):
        L = self.L
        i, f, px = L.img, L.pt, L.px
        radii = ('border-top-right-radius: 10px; border-bottom-right-radius: 10px; '
                 'border-bottom-left-radius: 10px;')
        grey = ', '.join('QPushButton#' + b for b in GREY_BUTTONS)
        tools = ['bGateUrlUp', 'bGateUrlDown', 'bGateUrlDel', 'bGateUrlAdd', 'bFavPrvUp', 'bFavPrvDown']
        keys = ['bPlusTime', 'bMinusTime', 'bOpenPaySystemLogo', 'bOpenPrivateKey', 'bOpenPublicKey']
        return ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
                + 'QWidget#wAvailableNominals, QScrollArea, QWidget#pGateUrlsResult, QWidget#pGateUrlsEdit '
                  '{ background-color: transparent; }\n'
                + 'QWidget#pGateUrlsResult, QWidget#pGateUrlsEdit { border: 2px solid #FFFFFF; }\n'
                + 'QLabel, QGroupBox { background-color: transparent; font-size: %dpt; font-family: "Arial"; '
                  'font-weight: bold; font-style: italic; color: #FFFFFF; }\n' % f(12)
                + 'QLabel#lCurrentTime { margin: 0px; border: 0px; padding: 0px; background-color: transparent; '
                  'color: #c3090a; font: 75 %dpt "Arial"; font-weight: bold; font-style: normal; }\n' % f(24)
                + 'QLineEdit, QComboBox, QTimeEdit, QDateTimeEdit { margin: 0px; padding: 5px; border: 0px; '
                  'background-color: #FFFFFF; border-radius: 10px; font-size: %dpt; font-family: "Arial"; }\n'
                  % f(18)
                + 'QLineEdit:disabled, QFrame:disabled { background-color: rgb(170, 170, 127); }\n'
                + 'QListWidget { margin: 0px; padding: 5px; border: 0px; background-color: #FFFFFF; '
                  'border-radius: 10px; font-size: %dpt; font-family: "Arial"; font-weight: bold; '
                  'show-decoration-selected: 1; }\n' % f(22)
                + 'QListWidget::item:selected { background-color: rgb(85, 85, 255); color: #FFFFFF; }\n'
                # The inspectors' names with their roles in one row of the list's width.
                + 'QListWidget#lwCollectors { font-size: %dpt; }\n' % f(16)
                + g.scroll_rules(L)
                + 'QCheckBox, QRadioButton { margin: 0px; border: 0px; background-color: transparent; '
                  'font-size: %dpt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; }\n'
                  % f(12)
                + 'QCheckBox::indicator, QRadioButton::indicator { width: %dpx; height: %dpx; }\n' % (px(22), px(22))
                + 'QCheckBox::indicator:unchecked, QRadioButton::indicator:unchecked '
                  '{ image: url(%scheckbox_unchecked.png); }\n' % i
                + 'QCheckBox::indicator:checked, QRadioButton::indicator:checked '
                  '{ image: url(%scheckbox_checked.png); }\n' % i
                + 'QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; '
                  'border: 0px; width: %dpx; }\n' % px(59)
                + 'QComboBox::down-arrow { image: url(%scombobox_button.png); }\n' % i
                + g.COMBO_LIST_RULES
                + 'QTabWidget#tbSettings, QTabWidget#tbSettings::pane, QTabWidget#twGeneralAddon::pane, '
                  'QTabWidget#twDevices::pane { margin: 0px; padding: 0px; border: 0px; '
                  'background-color: transparent; }\n'
                + '%s { font: 75 %dpt "Arial"; font-weight: bold; color: #FFFFFF; '
                  'border-image: url(%sgrey_key_lang.png); }\n'
                % (', '.join('QToolButton#' + t for t in tools), f(24), i)
                + 'QToolButton#bFavPrvUp:disabled, QToolButton#bFavPrvDown:disabled '
                  '{ border-image: url(%sgrey_button_pressed.png); }\n' % i
                # The picture's drawn frame: the captions keep clear of it.
                + '%s { font-size: %dpt; font-family: "Arial"; font-weight: bold; font-style: italic; '
                  'color: #FFFFFF; border-image: url(%sgrey_key_lang.png); padding: 0px %dpx; }\n'
                % (grey, f(12), i, px(6))
                + '%s { border-image: url(%sgrey_key_lang_pressed.png); }\n'
                % (', '.join('QPushButton#%s:pressed' % b for b in GREY_PRESSED), i)
                + '%s { border-image: url(%sgrey_key_lang_pressed.png); }\n'
                % (', '.join('QPushButton#%s:disabled' % b for b in GREY_DISABLED), i)
                + 'QPushButton#bCollectorShowPwd:checked { border-image: url(%sgrey_key_lang_pressed.png); }\n' % i
                # The bar sizes its tabs by its own font: it takes the tabs' font too, or their captions are cut.
                + 'QTabBar { font-size: %dpt; font-family: "Arial"; font-weight: bold; }\n' % f(14)
                + 'QTabBar::tab { min-width: %dpx; min-height: %dpx; font-size: %dpt; font-family: "Arial"; '
                  'font-weight: bold; color: #FFFFFF; border: 0px; margin-right: 2px; '
                  'background-color: transparent; background-image: url(%stab_button_background.png); '
                  'background-repeat: repeat-x; border-top-right-radius: 10px; border-top-left-radius: 10px; }\n'
                  % (px(150), px(53), f(14), i)
                + 'QTabBar::tab:selected { background-image: url(%stab_button_pressed_background.png); }\n' % i
                # The pages' own tab rows hold four tabs each in any language: a smaller face.
                + 'QTabWidget#twGeneralAddon QTabBar, QTabWidget#twDevices QTabBar { font-size: %dpt; }\n' % f(12)
                + 'QTabWidget#twGeneralAddon QTabBar::tab, QTabWidget#twDevices QTabBar::tab '
                  '{ min-width: %dpx; font-size: %dpt; }\n' % (px(120), f(12))
                + '%s { background-image: url(%stab_widget_background.png); background-repeat: repeat-x; '
                  'background-color: transparent; margin: 0px; padding: 0px; border: 0px; %s }\n'
                % (', '.join('QWidget#' + p for p in PAGES), i, radii)
                + 'QFrame#fKeyboard { border-image: url(%skeyboard_background_a.png); '
                  'background-color: transparent; margin: 0px; padding: 0px; border: 0px; }\n' % i
                + '%s { image: url(%sgrey_button_key.png); background-color: transparent; margin: 0px; '
                  'border: 0px; color: #FFFFFF; font: 75 %dpt "Arial"; font-weight: bold; padding-bottom: 2px; }\n'
                % (', '.join('QToolButton#' + k for k in keys), i, f(32))
                + '%s { image: url(%sgrey_button_key_pressed.png); }\n'
                % (', '.join('QToolButton#%s:pressed' % k for k in keys), i)
                + g.back_rule(L, 'pbBack', 'back', 'back_blocked')
                + g.back_rule(L, 'pbNext', 'next', 'next_blocked'))

    def build(self):
        L = self.L
        name = 'SettingsForm' + L.suffix
        W_, H_ = g.full_size(L)
        kw, kh = L.small[3], L.small[4]
        bw, bh = g.pick(L, (297, 158), (238, 126))
        by = H_ - bh - g.pick(L, 19, 8)
        tabs_h = g.pick(L, 511, 383)
        ky = g.pick(L, 550, 406)
        tb = W('QTabWidget', 'tbSettings', (L.px(23), g.pick(L, 25, 19), L.px(1232), tabs_h), nofocus=True,
               props={'currentIndex': '<number>0</number>'},
               children=[self.general(), self.access(), self.auth(), self.devices(), self.plugins(),
                         self.connection(), self.paths(), self.info()])
        kids = [W('QPushButton', 'pbBack', (L.px(23), by, bw, bh), text='Back', nofocus=True),
                W('QPushButton', 'pbNext', (W_ - L.px(24) - bw, by, bw, bh), text='Save', nofocus=True),
                tb,
                W('QLabel', 'lCurrentTime', (L.px(360), g.pick(L, 850, by), L.px(571), g.pick(L, 141, 110)),
                  align='Qt::AlignCenter'),
                W('QFrame', 'fKeyboard', (g.pick(L, 23, (W_ - kw) // 2), ky, kw, kh),
                  props={'frameShape': '<enum>QFrame::StyledPanel</enum>',
                         'frameShadow': '<enum>QFrame::Raised</enum>'},
                  layout=Lay('QVBoxLayout', 'verticalLayout_5', [], spacing=0))]
        return g.full_top(name, L, kids, self.style(name), 'QWidget')


def connection_xml(sender, signal, receiver, slot):
    return ('<connection><sender>%s</sender><signal>%s</signal><receiver>%s</receiver><slot>%s</slot>'
            '</connection>' % (sender, signal, receiver, slot))


def write(L):
    top = Form(L).build()
    tabstops = '<tabstops>%s</tabstops>\n' % ''.join('<tabstop>%s</tabstop>' % t for t in TAB_ORDER)
    connections = ''.join([connection_xml('bMinusTime', 'clicked()', 'teAutoZReport', 'stepDown()'),
                           connection_xml('bPlusTime', 'clicked()', 'teAutoZReport', 'stepUp()'),
                           connection_xml('rbFavProvCustomSort', 'toggled(bool)', 'bFavPrvUp', 'setEnabled(bool)'),
                           connection_xml('rbFavProvCustomSort', 'toggled(bool)', 'bFavPrvDown', 'setEnabled(bool)')])
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n<class>%s</class>\n%s\n%s'
            '<resources/>\n<connections>%s</connections>\n</ui>\n'
            % (top.name, g.widget_xml(top, L, False), tabstops, connections))
    path = '%s/settings/%s.ui' % (g.ROOT, top.name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    for L in (g.L17, g.L15):
        write(L)


if __name__ == '__main__':
    main()
