/* The encashment screen: background, clock, buttons, cassette and statistics views. */
#NewEncashmentForm { background-image: url(:/icons/big/background.png); }
#lCurrentTime { color: #c3090a; font: bold 24pt "Arial"; }
#wButtons { min-height: 180px; max-height: 180px; }
#pbBack, #pbEncashment { min-width: 297px; max-width: 297px; min-height: 158px; color: white; font: bold 24pt "Arial"; padding-top: 64px; }
#pbBack { border-image: url(:/icons/big/back.png); }
#pbBack:pressed { border-image: url(:/icons/big/back_pressed.png); }
#pbBack:disabled { border-image: url(:/icons/big/back_blocked.png); }
#pbEncashment { border-image: url(:/icons/big/next.png); }
#pbEncashment:pressed { border-image: url(:/icons/big/next_pressed.png); }
#pbEncashment:disabled { border-image: url(:/icons/big/next_blocked.png); }
#widgetCasseteGroupList, #widgetInfo { background: transparent; }
#CassetteGroupView #frameHeader { border-image: url(:/icons/big/red_field_background.png); }
#CassetteGroupView #labelSumm { color: white; font: bold 20pt "Arial"; }
#CassetteGroupView #frameCassetteList { background: transparent; }
#CassetteView { border-image: url(:/icons/big/grey_button.png); color: #727272; font: bold 16pt "Arial"; }
#CassetteView[selected="true"] { border-image: url(:/icons/big/grey_button_pressed.png); }
#CassetteEditView #labelTitle, #BanknoteCountView, #BanknoteEditView { color: #494949; font: bold 18pt "Arial"; }
#NumberEditView #pushButtonChange, #NumberEditView #pushButtonCancel, #NumberEditView #pushButtonDelete { border-image: url(:/icons/big/bottom_button.png); color: white; font: bold 18pt "Arial"; }
#EncashmentEdditionalOptions, #StatisticOnUserTypeView { color: #494949; font: 16pt "Arial"; }
#TotalStatisticView #labelFromClientsSumm, #TotalStatisticView #labelFromIncasatorSumm, #TotalStatisticView #labelToClientsSumm, #TotalStatisticView #labelToIncasatorSumm, #TotalStatisticView #labelPaymentAmountSumm, #TotalStatisticView #labelPaymentCommissionSumm { color: #494949; font: bold 18pt "Arial"; }
#tabWidget QTabBar::tab { min-height: 59px; padding: 0 20px; font: bold 18pt "Arial"; }
#tabHistory #labelHistoryList, QListWidget { font: 16pt "Arial"; }
QScrollBar:vertical { width: 40px; }
