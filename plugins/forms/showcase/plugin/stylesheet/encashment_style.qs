NewEncashmentForm, NewEncashmentForm QWidget { font-family: "Roboto"; }
NewEncashmentForm { background-color: white; }
QLabel#lCurrentTime { background-color: #e5e5e5; color: #959393; }
QWidget#widgetCasseteGroupList, QWidget#widgetInfo { border-right: 3px solid #cccccc; border-top: 3px solid #cccccc; }
QWidget#wButtons { min-height: 100px; max-height: 100px; }
QLabel#lUnconfirmedDispenses { margin-top: 15px; padding: 5px 10px; background-color: #e5e5e5; color: #E8291A; font-size: 12pt; font-weight: bold; }
QPushButton#pbBack, QPushButton#pbEncashment { border: none; border-radius: 0px; background-color: #E8291A; color: white; font-size: 30pt; }
QPushButton#pbBack { text-align: left; padding-left: 30px; }
QPushButton#pbEncashment { text-align: right; padding-right: 30px; }
QPushButton#pbBack:pressed, QPushButton#pbEncashment:pressed { background-color: black; color: white; }
QPushButton#pbBack:disabled, QPushButton#pbEncashment:disabled { background-color: #E6E3E3; color: rgb(149,147,147); }
BanknoteEditView QPushButton, CassetteEditView QPushButton, NumberEditView QPushButton, EncashmentEdditionalOptions QPushButton { border: none; border-radius: 0px; background-color: #e5e5e5; color: black; min-height: 70px; font-size: 18pt; }
CassetteEditView QPushButton { font-size: 20pt; qproperty-minimumSize: 0px 70px; padding-left: 20px; padding-right: 20px; }
EncashmentEdditionalOptions QPushButton { min-height: 40px; font-size: 16pt; padding-left: 10px; padding-right: 10px; }
NumberEditView QPushButton { padding-left: 20px; padding-right: 20px; }
BanknoteEditView QPushButton:pressed, CassetteEditView QPushButton:pressed, NumberEditView QPushButton:pressed, EncashmentEdditionalOptions QPushButton:pressed { background-color: #505050; color: white; }
BanknoteEditView QPushButton:disabled, CassetteEditView QPushButton:disabled, NumberEditView QPushButton:disabled, EncashmentEdditionalOptions QPushButton:disabled { background-color: #E6E3E3; color: rgb(149,147,147); }
BanknoteEditView QComboBox, NumberEditView QLineEdit { min-height: 70px; border: 1px solid #e5e5e5; padding-left: 10px; padding-right: 10px; font-size: 16pt; }
BanknoteEditView QComboBox::drop-down { background-color: white; }
BanknoteEditView QComboBox::down-arrow { image: url(:/icons/combobo_drop-down.png); }
CassetteEditView QLabel#labelTitle { font-size: 30pt; color: #312525; }
CassetteGroupView { border: 1px solid #cccccc; }
CassetteGroupView QFrame#frameHeader { padding: 10px; border-bottom: 1px solid #cccccc; background-color: #e5e5e5; }
CassetteGroupView QFrame#frameHeader QLabel { color: #312525; font-size: 25pt; }
CassetteGroupView QLabel#labelSumm { font-weight: bold; }
CassetteGroupView QFrame#frameCassetteList { padding: 15px 10px; background-color: #f3f3f3; }
CassetteView { padding: 15px 10px; background-color: #e5e5e5; }
CassetteView[selected="true"] { background-color: #505050; }
CassetteView[selected="true"] QLabel { color: white; }
CassetteView QLabel { font-size: 20pt; }
CassetteView QLabel#labelSumm { font-weight: bold; }
BanknoteCountView QLabel, StatisticOnUserTypeView QLabel { font-size: 20pt; }
StatisticOnUserTypeView QLabel { padding-right: 6px; }
TotalStatisticView QLabel { font-size: 18pt; }
QWidget#tabCurrent TotalStatisticView QLabel { qproperty-wordWrap: false; }
TotalStatisticView QLabel#labelFromClientsSumm, TotalStatisticView QLabel#labelFromIncasatorSumm, TotalStatisticView QLabel#labelToClientsSumm, TotalStatisticView QLabel#labelToIncasatorSumm, TotalStatisticView QLabel#labelPaymentAmountSumm, TotalStatisticView QLabel#labelPaymentCommissionSumm { font-weight: bold; }
EncashmentEdditionalOptions { border: 2px solid #cccccc; }
EncashmentEdditionalOptions QLabel { font-size: 16px; }
EncashmentEdditionalOptions QCheckBox { min-height: 30px; font-size: 16px; }
EncashmentEdditionalOptions QCheckBox::indicator:unchecked { image: url(:/icons/checkbox.png); }
EncashmentEdditionalOptions QCheckBox::indicator:checked { image: url(:/icons/checkbox_checked); }
QAbstractItemView::item { margin-top: 5px; padding: 5px; min-height: 50px; font-size: 16px; }
QAbstractItemView::item:selected { border-radius: 5px; background-color: #E8291A; color: white; }
QTabWidget::pane { border-top: 4px solid #e5e5e5; }
QTabWidget::tab-bar { left: 10px; }
QTabBar { background-color: #E8291A; }
QTabBar::tab { border: none; min-width: 250px; min-height: 30px; padding: 20px; color: black; font-weight: bold; font-size: 26px; background-color: #e5e5e5; }
QTabBar::tab:selected { color: white; background-color: #E8291A; }
QScrollBar:vertical { border: none; background-color: rgb(239,239,239); width: 60px; margin: 60px 0 60px 0; }
QScrollBar::handle:vertical { background-color: #a5a4a4; border-radius: 6px; margin-left: 20px; margin-right: 20px; }
QScrollBar::add-line:vertical { border: none; background-color: rgb(239,239,239); height: 60px; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { border: none; background-color: rgb(239,239,239); height: 60px; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical { border: none; background: transparent; image: url(:/icons/scroll_up.png); }
QScrollBar::down-arrow:vertical { border: none; background: transparent; image: url(:/icons/scroll_down.png); }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
