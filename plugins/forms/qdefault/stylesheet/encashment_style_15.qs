/* The encashment screen: background, clock, buttons, cassette and statistics views. */
#NewEncashmentForm { background-image: url(:/icons/small/background.png); }
#lCurrentTime { color: #c3090a; font: bold 19pt "Arial"; }
#wButtons { min-height: 135px; max-height: 135px; }
#pbBack, #pbEncashment { min-width: 235px; max-width: 235px; min-height: 118px; color: white; font: bold 19pt "Arial"; padding-top: 48px; }
#pbBack { border-image: url(:/icons/small/back.png); }
#pbBack:pressed { border-image: url(:/icons/small/back_pressed.png); }
#pbBack:disabled { border-image: url(:/icons/small/back_blocked.png); }
#pbEncashment { border-image: url(:/icons/small/next.png); }
#pbEncashment:pressed { border-image: url(:/icons/small/next_pressed.png); }
#pbEncashment:disabled { border-image: url(:/icons/small/next_blocked.png); }
#widgetCasseteGroupList, #widgetInfo { background: transparent; }
#CassetteGroupView #frameHeader { border-image: url(:/icons/small/red_field_background.png); }
#CassetteGroupView #labelSumm { color: white; font: bold 16pt "Arial"; }
#CassetteGroupView #frameCassetteList { background: transparent; }
#CassetteView { border-image: url(:/icons/small/grey_button.png); color: #727272; font: bold 13pt "Arial"; }
#CassetteView[selected="true"] { border-image: url(:/icons/small/grey_button_pressed.png); }
#CassetteEditView #labelTitle, #BanknoteCountView, #BanknoteEditView { color: #494949; font: bold 14pt "Arial"; }
#NumberEditView #pushButtonChange, #NumberEditView #pushButtonCancel, #NumberEditView #pushButtonDelete { border-image: url(:/icons/small/bottom_button.png); color: white; font: bold 14pt "Arial"; }
#EncashmentEdditionalOptions, #StatisticOnUserTypeView { color: #494949; font: 13pt "Arial"; }
#TotalStatisticView #labelFromClientsSumm, #TotalStatisticView #labelFromIncasatorSumm, #TotalStatisticView #labelToClientsSumm, #TotalStatisticView #labelToIncasatorSumm, #TotalStatisticView #labelPaymentAmountSumm, #TotalStatisticView #labelPaymentCommissionSumm { color: #494949; font: bold 14pt "Arial"; }
#tabWidget QTabBar::tab { min-height: 44px; padding: 0 20px; font: bold 14pt "Arial"; }
#tabHistory #labelHistoryList, QListWidget { font: 13pt "Arial"; }
QScrollBar:vertical { width: 40px; }
