#pragma once

#include <QMetaType>
#include <QString>

// The dealer data and kiosk settings a payment needs.
struct PaymentSettings
{
    QString pointId;
    QString userId;
    QString person;
    QString inn;
    QString tpin;
    QString officeAddress;
    QString address;
    QString phone;
    QString paySystem;
    bool printerAvailable = false;
    QString settingsLanguage;
    int currencyId = 0;
    bool keepBarScannerState = false;   // the payment never switches the bar scanner
};

Q_DECLARE_METATYPE(PaymentSettings)
