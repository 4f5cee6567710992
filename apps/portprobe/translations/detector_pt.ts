<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Detector</name>
    <message>
        <source>Device Detector</source>
        <translation>Detector de despositivos</translation>
    </message>
    <message>
        <source>Search %1</source>
        <translation>Pesquisa %1</translation>
    </message>
    <message>
        <source>Search devices finished</source>
        <translation>Pesquisar dispositivos concluídos</translation>
    </message>
    <message>
        <source>Skip search devices</source>
        <translation>Saltar a 'procura' de dispositivos</translation>
    </message>
</context>
<context>
    <name>DeviceTypeDetector</name>
    <message>
        <source>%1 found on port %2. Model: %3 (v.%4)</source>
        <translation>%1 found on port %2. Model: %3 (v.%4)</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <translation>%1 not found</translation>
    </message>
    <message>
        <source>Bar scanner</source>
        <translation>Bar scanner</translation>
    </message>
    <message>
        <source>Bill Validator</source>
        <translation>Bill Validator</translation>
    </message>
    <message>
        <source>Coin Acceptor</source>
        <translation>Coin Acceptor</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispenser</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Plugins for %1 not found</source>
        <translation>Plugins for %1 not found</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Recycler</source>
        <translation>Recycler</translation>
    </message>
    <message>
        <source>Searching %1 on port %2</source>
        <translation>Searching %1 on port %2</translation>
    </message>
    <message>
        <source>Watchdog</source>
        <translation>Watchdog</translation>
    </message>
</context>
</TS>
