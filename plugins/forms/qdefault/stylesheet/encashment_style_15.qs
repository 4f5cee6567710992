#BanknoteCountView QLabel { font-size: 14pt; }
#BanknoteEditView QComboBox { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; border-radius: 10px; font-size: 13pt; font-family: "Arial"; min-height: 32px; selection-background-color: #505050; selection-color: #FFFFFF; }
#BanknoteEditView QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: 0px; width: 47px; }
#BanknoteEditView QComboBox::down-arrow { image: url(:/icons/small/combobox_button.png) no-repeat; }
#BanknoteEditView QPushButton, #CassetteEditView QPushButton { border-image: url(:/icons/small/grey_key_lang.png); font-size: 8pt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; min-height: 56px; min-width: 128px; }
#BanknoteEditView QPushButton:pressed, #BanknoteEditView QPushButton:disabled, #CassetteEditView QPushButton:pressed, #CassetteEditView QPushButton:disabled { border-image: url(:/icons/small/grey_key_lang_pressed.png); }
#CassetteEditView #labelTitle { font-size: 21pt; color: #312525; }
#CassetteGroupView { border: 3px solid #000000; border-radius: 5px; }
#CassetteGroupView #frameHeader { padding: 8px 8px; border-top: none; border-right: none; border-left: none; border-bottom: 3px solid #000000; background-color: #e5e5e5; }
#CassetteGroupView #frameHeader QLabel { color: #312525; font-size: 18pt; }
#CassetteGroupView #frameHeader #labelSumm { font-weight: bold; }
#CassetteGroupView #frameCassetteList { padding: 12px 8px; background-color: #f3f3f3; }
#CassetteView { padding: 12px 8px; background-color: #e5e5e5; border-radius: 10px; }
#CassetteView[selected="true"] { background-color: #505050; }
#CassetteView QLabel { font-size: 14pt; }
#CassetteView QLabel[selected="true"] { color: white; }
#CassetteView #labelSumm { font-weight: bold; }
#EncashmentEdditionalOptions { background-color: #505050; border-radius: 10px; }
#EncashmentEdditionalOptions QPushButton { border-image: url(:/icons/small/grey_key_lang.png); font-size: 8pt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; min-height: 32px; }
#EncashmentEdditionalOptions QPushButton:pressed, #EncashmentEdditionalOptions QPushButton:disabled { border-image: url(:/icons/small/grey_key_lang_pressed.png); }
#EncashmentEdditionalOptions QLabel { font-size: 13px; color: #FFFFFF; }
#EncashmentEdditionalOptions QCheckBox, QAbstractItemView::item { margin: 0px; background: transparent; border: 0px; font-size: 8pt; font-weight: bold; color: black; font-style: italic; min-height: 32px; }
#EncashmentEdditionalOptions QCheckBox::indicator { width: 18px; height: 18px; }
#EncashmentEdditionalOptions QCheckBox::indicator:unchecked { image: url(:/icons/small/checkbox_unchecked.png); }
#EncashmentEdditionalOptions QCheckBox::indicator:checked { image: url(:/icons/small/checkbox_checked.png); }
#NewEncashmentForm QWidget { font-family: "Arial"; }
#NewEncashmentForm { background-image: url(:/icons/small/background.png); max-width: 1024px; max-height: 768px; }
#NewEncashmentForm #lCurrentTime { margin: 0px; background: transparent; border: 0px; color: #c3090a; font: 75 17pt "Arial"; font-weight: bold; padding: 0px; }
#NewEncashmentForm #lUnconfirmedDispenses { margin: 12px 0px 0px 0px; padding: 4px 8px; background-color: #FFFFFF; border: 0px; border-radius: 10px; color: #c3090a; font-family: "Arial"; font-size: 9pt; font-weight: bold; }
#NewEncashmentForm #widgetCasseteGroupList { border-right: 3px solid #cccccc; }
#NewEncashmentForm #widgetInfo { border-top: 3px solid #cccccc; }
#NewEncashmentForm #wButtons { min-height: 144px; max-height: 144px; }
#NewEncashmentForm #pbBack { background-image: url(:/icons/small/back.png); background-repeat: no-repeat; margin: 8px; background-color: transparent; border: 0px; color: white; font: 75 15pt "Arial"; font-weight: bold; padding-top: 52px; min-width: 238px; max-width: 238px; }
#NewEncashmentForm #pbBack:pressed { background-image: url(:/icons/small/back_pressed.png); }
#NewEncashmentForm #pbBack:disabled { background-image: url(:/icons/small/back_blocked.png); }
#NewEncashmentForm #pbEncashment { background-image: url(:/icons/small/next.png); background-repeat: no-repeat; margin: 8px; background-color: transparent; border: 0px; color: white; font: 75 15pt "Arial"; font-weight: bold; padding-top: 52px; min-width: 238px; max-width: 238px; }
#NewEncashmentForm #pbEncashment:pressed { background-image: url(:/icons/small/next_pressed.png); }
#NewEncashmentForm #pbEncashment:disabled { background-image: url(:/icons/small/next_blocked.png); }
#NumberEditView QLineEdit { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; border-radius: 10px; font-size: 17pt; font-family: "Arial"; min-height: 48px; }
#NumberEditView #pushButtonChange, #NumberEditView #pushButtonCancel, #NumberEditView #pushButtonDelete { border-image: url(:/icons/small/grey_key_lang.png); font-size: 8pt; font-family: "Arial"; font-weight: bold; font-style: italic; color: #FFFFFF; min-height: 56px; min-width: 96px; }
#NumberEditView #pushButtonChange:pressed, #NumberEditView #pushButtonChange:disabled, #NumberEditView #pushButtonCancel:pressed, #NumberEditView #pushButtonCancel:disabled, #NumberEditView #pushButtonDelete:pressed, #NumberEditView #pushButtonDelete:disabled { border-image: url(:/icons/small/grey_key_lang_pressed.png); }
#StatisticOnUserTypeView QLabel { font-size: 14pt; padding-right: 6px; }
#TotalStatisticView QLabel { font-size: 13pt; }
#TotalStatisticView #labelPaymentAmountSumm, #TotalStatisticView #labelPaymentCommissionSumm, #TotalStatisticView #labelFromClientsSumm, #TotalStatisticView #labelToClientsSumm, #TotalStatisticView #labelFromIncasatorSumm, #TotalStatisticView #labelToIncasatorSumm { font-weight: bold; }
QTabBar::tab { min-width: 280px; min-height: 34px; font-size: 11pt; font-family: "Arial"; font-weight: bold; color: #FFFFFF; border: 0px; margin-right: 2px; background: transparent; background-image: url(:/icons/small/tab_button_background.png); background-repeat: repeat-x; border-top-left-radius: 10px; border-top-right-radius: 10px; }
QTabBar::tab:selected { background-image: url(:/icons/small/tab_button_pressed_background.png); background-repeat: repeat-x; }
QTabWidget#tabWidget, QTabWidget#tabWidget::pane { margin: 0px; padding: 0px; background: transparent; border: 0px; }
QWidget#tabCurrent, QWidget#tabHistory { border-image: url(:/icons/small/tab_widget_background.png); background-repeat: repeat-x; margin: 0px; padding: 0px; background: transparent; border: 0px; border-top-right-radius: 10px; border-bottom-right-radius: 10px; border-bottom-left-radius: 10px; }
QListWidget { margin: 0px; padding: 5px; background-color: #FFFFFF; color: black; border: 0px; border-radius: 10px; font-size: 11pt; font-family: "Arial"; font-weight: bold; show-decoration-selected: 1; alternate-background-color: solid gray; }
QListWidget::item:selected { background-color: rgb(85, 85, 255); color: white; }
#labelHistoryList { font-size: 11pt; font-family: "Arial"; font-weight: bold; }
QScrollBar:vertical { background: white; border: 1px solid black; width: 32px; margin: 34px 0 34px 0; }
QScrollBar::handle:vertical { border-image: url(:/icons/small/grey_button_pressed.png); }
QScrollBar::add-line:vertical { border: 1px; height: 32px; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { border: 1px; height: 32px; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 1px solid black; width: 30px; height: 30px; border-image: url(:/icons/small/bottom_button.png); }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
