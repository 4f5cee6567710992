<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Energo2</name>
    <message>
        <source>Amount</source>
        <translation>Quantidade mínima </translation>
    </message>
    <message>
        <source>Requered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Transaction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceListItem</name>
    <message>
        <source>Enter amount or leave it blank</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceList1280x800</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total amount</source>
        <translation>Valor Total</translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceList1024x640</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total amount</source>
        <translation>Valor Total</translation>
    </message>
</context>
<context>
    <name>OrenEnergoServiceListMarket</name>
    <message>
        <source>Total amount</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>A seguir &gt;</translation>
    </message>
</context>
</TS>
