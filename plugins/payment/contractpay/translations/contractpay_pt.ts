<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Contractpay</name>
    <message>
        <source>Left</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Taxa de manuseio de dinheiro</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>A pagar</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Necessário</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1</source>
        <translation>Atenção!
O valor do valor mínimo é %1</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Adicionar dinheiro</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Force proceed &gt;</translation>
    </message>
    <message>
        <source>Unable to confirm data</source>
        <translation>Não foi possível confirmar os dados</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Procceed</source>
        <translation>Continuar</translation>
    </message>
</context>
</TS>
