<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>HttpCourier</name>
    <message>
        <source>en</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>en-US</source>
        <translation>pt-mz</translation>
    </message>
    <message>
        <source>Download failed: %1. Error code %2</source>
        <translation>Download failed: %1. Error code %2</translation>
    </message>
</context>
</TS>
