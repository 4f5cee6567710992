<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Accountpay</name>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Adicionar dinheiro</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Titular da conta</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1</source>
        <translation>Atenção!
O valor do valor mínimo é %1</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Taxa de manuseio de dinheiro</translation>
    </message>
    <message>
        <source>Checking data.
Please, wait</source>
        <translation>Verificação de dados.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>Confirm data</source>
        <translation>Confirme os dados</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Current product</source>
        <translation>Produto actual</translation>
    </message>
    <message>
        <source>Due amount</source>
        <translation>Montante em dívida</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Force proceed &gt;</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Tempo restante %t</translation>
    </message>
    <message>
        <source>New product</source>
        <translation>Novo produto</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Necessário</translation>
    </message>
    <message>
        <source>Select your new product</source>
        <translation>Selecciona seu novo produto</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>A pagar</translation>
    </message>
    <message>
        <source>Total amount</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Unable to confirm data</source>
        <translation>Não é possível confirmar os dados</translation>
    </message>
    <message>
        <source>You can only upgrade to the product below</source>
        <translation>omente poderá actualizar para o produto abaixo</translation>
    </message>
    <message>
        <source>Your current product is &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Seu produto actual é &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Your new product</source>
        <translation>Seu novo produto</translation>
    </message>
    <message>
        <source>fee</source>
        <translation>taxa</translation>
    </message>
    <message>
        <source>there are no products for upgrade</source>
        <translation>não existem produtos por actualizar</translation>
    </message>
</context>
</TS>
