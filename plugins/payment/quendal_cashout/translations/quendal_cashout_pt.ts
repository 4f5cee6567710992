<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Quendal_cashout</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation>Desculpe</translation>
    </message>
    <message>
        <source>Hardware error</source>
        <translation>Erro de equipamento</translation>
    </message>
    <message>
        <source>Dispenser not available</source>
        <translation>Dispensador indisponível</translation>
    </message>
    <message>
        <source>Dispenser is empty.</source>
        <translation>O dispensador está vazio.</translation>
    </message>
    <message>
        <source>Cashout is currently unavailable.</source>
        <translation>O levantamento está indisponível de momento.</translation>
    </message>
    <message>
        <source>Credit Token Amount</source>
        <translation>Valor do token de crédito</translation>
    </message>
    <message>
        <source>Cash out Amount</source>
        <translation>Valor a levantar</translation>
    </message>
    <message>
        <source>Available notes cannot provide for that amount. Please try later.</source>
        <translation>As notas disponíveis não permitem esse valor. Por favor, tente mais tarde.</translation>
    </message>
    <message>
        <source>Please wait for a receipt. The new barcode will be issued for your change &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Aguarde pelo recibo. Será emitido um novo código de barras para o seu troco &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>PLEASE CONFIRM!</source>
        <translation>POR FAVOR, CONFIRME!</translation>
    </message>
    <message>
        <source>Credit Token Number</source>
        <translation>Número do token de crédito</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Corrigir</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>The request is being processed. Please wait.</source>
        <translation>Operação em processamento. Por favor, aguarde.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Restam %t</translation>
    </message>
    <message>
        <source>Cashout is currently unavailable%1
 We apologize for the inconvenience.
</source>
        <translation>O levantamento está indisponível de momento%1
 Pedimos desculpa pelo incómodo.
</translation>
    </message>
    <message>
        <source>Dispensing</source>
        <translation>A dispensar</translation>
    </message>
    <message>
        <source>The amount could not be provided.
Please try again.</source>
        <translation>Não foi possível entregar o valor.
Por favor, tente novamente.</translation>
    </message>
    <message>
        <source>Amount dispensed</source>
        <translation>Valor entregue</translation>
    </message>
    <message>
        <source>Please wait for a receipt. The new barcode will be issued for your change %1</source>
        <translation>Aguarde pelo recibo. Será emitido um novo código de barras para o seu troco %1</translation>
    </message>
    <message>
        <source>Amount not dispensed</source>
        <translation>Valor não entregue</translation>
    </message>
    <message>
        <source>Credit token is being printed...</source>
        <translation>O token de crédito está a ser impresso...</translation>
    </message>
    <message>
        <source>Wait for print receipt...</source>
        <translation>Aguarde a impressão do recibo...</translation>
    </message>
    <message>
        <source>Not paid out</source>
        <translation>Não entregue</translation>
    </message>
</context>
</TS>
