#pragma once

#include <QObject>

// The key groups of the settings store. The numbers of the keys are shared by
// every program and stored nowhere else, so they never change; a number no
// program uses is left out. A key's text in the store is the group name, "/"
// and the enumerator name (Settings::keyPath).
namespace Setting {

class general
{
    Q_GADGET
public:
    enum key {
        echoToConsole = 0,          // int: the services' logger echoes to the console
        ignoreDealerLimit = 1,      // int: the gateway handler does not suspend the kiosk at the dealer's balance limit
        language = 2,               // text: interface language, "default" means "en"
        hideStyleChoice = 3,        // int: the editors hide the skin and splash choices
        clearCommandQueue = 4,      // int: procwarden empties the command queue at start
        screenWidth = 5,            // int
        screenHeight = 6,           // int
        adminCombination = 7,       // text: hidden buttons of the out-of-service screen
        collectorPhone = 8,         // text: phone of the built-in administrator and collector
        adminPassword = 9,          // text: password of the built-in administrator
        dealerAddress = 10,         // text
        dealerInn = 11,             // text
        dealerTpin = 12,            // text
        dealerOffice = 13,          // text
        dealerPerson = 14,          // text: owner person, "dealer info"
        supportPhone = 15,          // text
        paySystemName = 16,         // text
        currencyId = 17,            // int: ISO 4217 numeric
        dispatcherInfo = 18,        // text: dispatcher label file / on-screen info
        collectorPassword = 19,     // text: password of the built-in collector
        keyboardLanguages = 20,     // text: upper case, separated by ","
        fieldValidationPause = 21,  // int
        soundEnabled = 22,          // int
        skin = 23,                  // text
        favouriteProviders = 24,    // int: show (and sort) favourite providers
        weatherCity = 25,           // text
        printProvidersReport = 26,  // int: report by providers at an encashment
        extraProviderGroups = 27,   // int: extra provider groups on the main screen
        acceptedNominals = 28       // text: nominal texts separated by ";"
    };
    Q_ENUM(key)
};

class kkm
{
    Q_GADGET
public:
    enum key {
        fiscalMode = 0,             // bool: fiscal mode, always print the receipt
        autoZReport = 1,            // bool
        lastZReport = 2,            // text: "yyyy-MM-dd hh:mm:ss" of the last automatic Z report
        zReportTime = 3,            // text: "hh:mm"
        plainReceiptProviders = 4,  // text: provider ids separated by ";"
        // The fiscal registers' passwords, configured by the installation;
        // empty: the frames that need one are not sent.
        primAccessPassword = 5,     // text: 4 ASCII characters
        atolAccessPassword = 6,     // text: 4 hexadecimal digits
        atolRegisterPassword = 7,   // text: 8 hexadecimal digits
        atolReportPassword = 8,     // text: 8 hexadecimal digits
        stripeOperatorPassword = 9  // text: 8 hexadecimal digits, in wire order
    };
    Q_ENUM(key)
};

class devices
{
    Q_GADGET
public:
    enum key {
        searchDevices = 0,          // int: the detector searches at its next start
        validatorPort = 1,          // text
        coinAcceptorPort = 2,       // text
        dispenserPort = 3,          // text
        modemPort = 4,              // text
        watchdogPort = 5,           // text
        printerPort = 6,            // text
        printerPortSpeed = 7,       // int
        scannerPort = 8,            // text
        probeLptPorts = 9,          // int
        barScannerUsed = 10,        // bool
        paperWidth = 11,            // int
        printPaymentBarcode = 12,   // bool
        showCursor = 13,            // bool
        noBillValidator = 14,       // bool
        devicesDebugLog = 15,       // bool
        bigCharCount = 16,          // int
        smallCharCount = 17,        // int
        dispensePackSize = 18       // int
    };
    Q_ENUM(key)
};

class plugins
{
    Q_GADGET
public:
    // Values are "plugins/" + the file's path below the plug-ins folder.
    enum key {
        database = 0,
        httpTransport = 1,
        gateHandler = 2,
        monitoringHandler = 3,
        printer = 4,
        coinAcceptor = 5,
        dispenser = 6,
        modem = 7,
        billValidator = 8,          // also the recycler
        watchdog = 9,
        barScanner = 10,
        splashScreen = 11
    };
    Q_ENUM(key)
};

class auth
{
    Q_GADGET
public:
    enum key {
        privateKeyPath = 0,
        publicKeyPath = 1,
        login = 2,
        md5Phrase = 3,
        password = 4,
        pointId = 5,
        dealerId = 6,
        signatureType = 7,          // int
        userId = 8,                 // also the dealer person id of the gateway's reply
        downloadLogin = 9,
        downloadPassword = 10,
        uploadLogin = 11,
        uploadPassword = 12,
        signatureCodePage = 13,     // 8-bit code page of the signed texts and the password digest
        // The wallet service's two credential sets (signing secret, application
        // token); "tessaro" picks the short one. Secrets: never logged.
        walletShortSecret = 14,
        walletShortToken = 15,
        walletSecret = 16,
        walletToken = 17
    };
    Q_ENUM(key)
};

class uri
{
    Q_GADGET
public:
    enum key {
        dbPath = 0,                 // empty: the database folder under the root
        logPath = 1,
        monitoringServer = 3,
        monitoringHandler = 4,      // also the connection watcher's ping address
        advertPage = 5,
        secondScreenAdvert = 6,
        updateServer = 7,
        updateDescription = 8,
        updateMirror = 11,
        paySystemLogo = 12,
        caCertificates = 13,        // PEM file of CA certificates the services' https trusts
                                    // besides the system store (a private CA); empty: none
        logoServer = 14,            // plain-http base address of the logo service
        weatherServer = 15,         // base address of the attract screen's weather service; empty: none
        ratesServer = 16,           // base address of the daily euro reference rates
        walletServer = 17,          // https base address of the wallet service, ending "/"; empty: none
        cashoutQuestionsServer = 18, // http host of the cash-out questionnaire rules; empty: none
        walletSite = 19             // web address of the wallet service's site named in the meter
                                    // vend's blocked-account text; empty by default
    };
    Q_ENUM(key)
};

class proxy
{
    Q_GADGET
public:
    enum key {
        useProxy = 0,               // int
        host = 1,
        port = 2,                   // int
        password = 3,
        user = 4,
        connectionName = 5
    };
    Q_ENUM(key)
};

class modemConnection
{
    Q_GADGET
public:
    enum key {
        apn = 0,                    // also the modem init string of the editors
        login = 1,
        password = 2,
        phone = 3,
        balanceRequest = 4,
        useModem = 5                // int
    };
    Q_ENUM(key)
};

class email
{
    Q_GADGET
public:
    enum key {
        feedbackEmail = 0,          // also a recipient of upload mails
        server = 1,
        port = 2,                   // int
        sender = 3,                 // also the mail login
        password = 4,
        contactEmail = 5            // written by the gateway; also an upload recipient
    };
    Q_ENUM(key)
};

class updater
{
    Q_GADGET
public:
    enum key {
        timedUpdates = 0,           // int
        runLog = 1,                 // int
        runLogAgeMonths = 2,        // int
        sizeLimit = 3,              // int, Kb
        reportUpdateComplete = 4,   // int
        uploadMethod = 5,           // text: "email" or anything else for the server
        parserStartDate = 6,        // date-time
        restoreByDate = 7,          // int: 1 runs a restore request
        diskReserve = 8             // int, MB an update leaves free on its disk
    };
    Q_ENUM(key)
};

class version
{
    Q_GADGET
public:
    enum key {
        gate = 0,
        interface = 1,
        monitoring = 2,
        splash = 3,
        updater = 4,
        processManager = 5
    };
    Q_ENUM(key)
};

class timeouts
{
    Q_GADGET
public:
    enum key {
        connectionWatch = 1,        // ms
        commandReport = 2,          // ms
        nightlyCheck = 3,           // ms
        updatePeriod = 4,           // minutes
        updaterStartDelay = 5       // seconds
    };
    Q_ENUM(key)
};

class programms
{
    Q_GADGET
public:
    enum key {
        dirGui = 1,                 // %DirGUI%
        dirGate = 2,                // %DirGate%
        dirMonitoring = 3,          // %DirMonitoring%
        headProgram = 4,            // service name or program path
        headIsService = 5           // int
    };
    Q_ENUM(key)
};

} // namespace Setting
