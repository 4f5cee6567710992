#BanknoteCountView QLabel { font-size: 20pt; }
#BanknoteEditView QComboBox { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; border-radius: 10px; font-size: 18pt; font-family: "Arial"; min-height: 40px; selection-background-color: #505050; selection-color: #FFFFFF; }
#BanknoteEditView QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: 0px; width: 59px; }
#BanknoteEditView QComboBox::down-arrow { image: url(:/icons/big/combobox_button.png) no-repeat; }
#BanknoteEditView QPushButton, #CassetteEditView QPushButton { border-image: url(:/icons/big/grey_key_lang.png); font-size: 12pt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; min-height: 70px; min-width: 160px; }
#BanknoteEditView QPushButton:pressed, #BanknoteEditView QPushButton:disabled, #CassetteEditView QPushButton:pressed, #CassetteEditView QPushButton:disabled { border-image: url(:/icons/big/grey_key_lang_pressed.png); }
#CassetteEditView #labelTitle { font-size: 30pt; color: #312525; }
#CassetteGroupView { border: 3px solid #000000; border-radius: 5px; }
#CassetteGroupView #frameHeader { padding: 10px 10px; border-top: none; border-right: none; border-left: none; border-bottom: 3px solid #000000; background-color: #e5e5e5; }
#CassetteGroupView #frameHeader QLabel { color: #312525; font-size: 25pt; }
#CassetteGroupView #frameHeader #labelSumm { font-weight: bold; }
#CassetteGroupView #frameCassetteList { padding: 15px 10px; background-color: #f3f3f3; }
#CassetteView { padding: 15px 10px; background-color: #e5e5e5; border-radius: 10px; }
#CassetteView[selected="true"] { background-color: #505050; }
#CassetteView QLabel { font-size: 20pt; }
#CassetteView QLabel[selected="true"] { color: white; }
#CassetteView #labelSumm { font-weight: bold; }
#EncashmentEdditionalOptions { background-color: #505050; border-radius: 10px; }
#EncashmentEdditionalOptions QPushButton { border-image: url(:/icons/big/grey_key_lang.png); font-size: 12pt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; min-height: 40px; }
#EncashmentEdditionalOptions QPushButton:pressed, #EncashmentEdditionalOptions QPushButton:disabled { border-image: url(:/icons/big/grey_key_lang_pressed.png); }
#EncashmentEdditionalOptions QLabel { font-size: 16px; color: #FFFFFF; }
#EncashmentEdditionalOptions QCheckBox, QAbstractItemView::item { margin: 0px; background: transparent; border: 0px; font-size: 12pt; font-weight: bold; color: black; font-style: italic; min-height: 40px; }
#EncashmentEdditionalOptions QCheckBox::indicator { width: 22px; height: 22px; }
#EncashmentEdditionalOptions QCheckBox::indicator:unchecked { image: url(:/icons/big/checkbox_unchecked.png); }
#EncashmentEdditionalOptions QCheckBox::indicator:checked { image: url(:/icons/big/checkbox_checked.png); }
#NewEncashmentForm QWidget { font-family: "Arial"; }
#NewEncashmentForm { background-image: url(:/icons/big/background.png); max-width: 1280px; max-height: 1024px; }
#NewEncashmentForm #lCurrentTime { margin: 0px; background: transparent; border: 0px; color: #c3090a; font: 75 24pt "Arial"; font-weight: bold; padding: 0px; }
#NewEncashmentForm #lUnconfirmedDispenses { margin: 15px 0px 0px 0px; padding: 5px 10px; background-color: #FFFFFF; border: 0px; border-radius: 10px; color: #c3090a; font-family: "Arial"; font-size: 12pt; font-weight: bold; }
#NewEncashmentForm #widgetCasseteGroupList { border-right: 3px solid #cccccc; }
#NewEncashmentForm #widgetInfo { border-top: 3px solid #cccccc; }
#NewEncashmentForm #wButtons { min-height: 180px; max-height: 180px; }
#NewEncashmentForm #pbBack { background-image: url(:/icons/big/back.png); background-repeat: no-repeat; margin: 10px; background-color: transparent; border: 0px; color: white; font: 75 22pt "Arial"; font-weight: bold; padding-top: 65px; min-width: 297px; max-width: 297px; }
#NewEncashmentForm #pbBack:pressed { background-image: url(:/icons/big/back_pressed.png); }
#NewEncashmentForm #pbBack:disabled { background-image: url(:/icons/big/back_blocked.png); }
#NewEncashmentForm #pbEncashment { background-image: url(:/icons/big/next.png); background-repeat: no-repeat; margin: 10px; background-color: transparent; border: 0px; color: white; font: 75 22pt "Arial"; font-weight: bold; padding-top: 65px; min-width: 297px; max-width: 297px; }
#NewEncashmentForm #pbEncashment:pressed { background-image: url(:/icons/big/next_pressed.png); }
#NewEncashmentForm #pbEncashment:disabled { background-image: url(:/icons/big/next_blocked.png); }
#NumberEditView QLineEdit { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; border-radius: 10px; font-size: 24pt; font-family: "Arial"; min-height: 60px; }
#NumberEditView #pushButtonChange, #NumberEditView #pushButtonCancel, #NumberEditView #pushButtonDelete { border-image: url(:/icons/big/grey_key_lang.png); font-size: 12pt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; min-height: 70px; min-width: 120px; }
#NumberEditView #pushButtonChange:pressed, #NumberEditView #pushButtonChange:disabled, #NumberEditView #pushButtonCancel:pressed, #NumberEditView #pushButtonCancel:disabled, #NumberEditView #pushButtonDelete:pressed, #NumberEditView #pushButtonDelete:disabled { border-image: url(:/icons/big/grey_key_lang_pressed.png); }
#StatisticOnUserTypeView QLabel { font-size: 20pt; padding-right: 6px; }
#TotalStatisticView QLabel { font-size: 18pt; }
#TotalStatisticView #labelPaymentAmountSumm, #TotalStatisticView #labelPaymentCommissionSumm, #TotalStatisticView #labelFromClientsSumm, #TotalStatisticView #labelToClientsSumm, #TotalStatisticView #labelFromIncasatorSumm, #TotalStatisticView #labelToIncasatorSumm { font-weight: bold; }
QTabBar::tab { min-width: 350px; min-height: 43px; font-size: 16pt; font-family: "Arial"; font-weight: bold; color: #FFFFFF; border: 0px; margin-right: 2px; background: transparent; background-image: url(:/icons/big/tab_button_background.png); background-repeat: repeat-x; border-top-left-radius: 10px; border-top-right-radius: 10px; }
QTabBar::tab:selected { background-image: url(:/icons/big/tab_button_pressed_background.png); background-repeat: repeat-x; }
QTabWidget#tabWidget, QTabWidget#tabWidget::pane { margin: 0px; padding: 0px; background: transparent; border: 0px; }
QWidget#tabCurrent, QWidget#tabHistory { border-image: url(:/icons/big/tab_widget_background.png); background-repeat: repeat-x; margin: 0px; padding: 0px; background: transparent; border: 0px; border-top-right-radius: 10px; border-bottom-right-radius: 10px; border-bottom-left-radius: 10px; }
QListWidget { margin: 0px; padding: 5px; background-color: #FFFFFF; color: black; border: 0px; border-radius: 10px; font-size: 16pt; font-family: "Arial"; font-weight: bold; show-decoration-selected: 1; alternate-background-color: solid gray; }
QListWidget::item:selected { background-color: rgb(85, 85, 255); color: white; }
#labelHistoryList { font-size: 16pt; font-family: "Arial"; font-weight: bold; }
QScrollBar:vertical { background: white; border: 1px solid black; width: 40px; margin: 42px 0 42px 0; }
QScrollBar::handle:vertical { border-image: url(:/icons/big/grey_button_pressed.png); }
QScrollBar::add-line:vertical { border: 1px; height: 40px; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { border: 1px; height: 40px; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 1px solid black; width: 38px; height: 38px; border-image: url(:/icons/big/bottom_button.png); }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
