<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>QuendalPurchase</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Prosseguir</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select &quot;Proceed&quot;.</source>
        <translation>Insira as notas uma a uma. Aguarde até que o valor seja exibido. Em seguida, selecione &quot;Prosseguir&quot;.</translation>
    </message>
    <message>
        <source>Payment in progress.
Please, wait</source>
        <translation>Pagamento em curso.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Restam %t</translation>
    </message>
    <message>
        <source>Credit token is being printed...</source>
        <translation>O token de crédito está a ser impresso...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1 (your amount is %2)</source>
        <translation>Atenção!
O valor mínimo é %1 (o seu valor é %2)</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Adicionar dinheiro</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Prosseguir assim mesmo &gt;</translation>
    </message>
    <message>
        <source>At this time payment can not be paid%1
 Please take a receipt and call to technical support %2
 We apologize for the inconvenience.
</source>
        <translation>Neste momento o pagamento não pode ser efetuado%1
 Por favor, retire o recibo e ligue para o suporte técnico %2
 Pedimos desculpa pelo incómodo.
</translation>
    </message>
    <message>
        <source>Terminal ID</source>
        <translation>ID do terminal</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>ID da transação</translation>
    </message>
</context>
</TS>
