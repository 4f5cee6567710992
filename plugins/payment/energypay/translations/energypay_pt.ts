<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Energo</name>
    <message>
        <source>Peni</source>
        <translation>Cêntimos</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Taxa de manuseio de dinheiro</translation>
    </message>
    <message>
        <source>To pay (without peni)</source>
        <translation>Pagar (sem centimos)</translation>
    </message>
    <message>
        <source>Have you peni?</source>
        <translation>Você tem cêntimos?</translation>
    </message>
    <message>
        <source>Yes, I have peni</source>
        <translation>Sim, tenho cêntimos</translation>
    </message>
    <message>
        <source>No, I have`t peni</source>
        <translation>Não, não tenho cêntimos</translation>
    </message>
    <message>
        <source>Want to enter meter readings?</source>
        <translation>Deseja inserir o credelec?</translation>
    </message>
    <message>
        <source>Yes, I have a meter reading</source>
        <translation>Sim, eu tenho credelec</translation>
    </message>
    <message>
        <source>No, I have`t a meter reading</source>
        <translation>Não, não tenho credelec</translation>
    </message>
    <message>
        <source>Error check account number &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Verificação de Erro no número de conta &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1 (your amount is %2)</source>
        <translation>Atenção!
O valor do valor mínimo é %1 (seu valor é %2)</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Adicionar dinheiro</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Force proceed &gt;</translation>
    </message>
</context>
</TS>
