<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Meterpay</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Tempo restante %t</translation>
    </message>
    <message>
        <source>Checking data.
Please, wait</source>
        <translation>Verificação de dados.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>Payment in progress.
Please, wait</source>
        <translation>Pagamento em processo.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>Sorry, currently unable to validate data.
Please try again later.</source>
        <translation>Desculpe, de momento não é possível validar os dados.
Por favor, tente mais tarde.</translation>
    </message>
    <message>
        <source>Do you want print last bill 
 that you pay from this 
 terminal?</source>
        <translation>Deseja imprimir a última conta do pagamento 
 que efectuou neste 
 terminal?</translation>
    </message>
    <message>
        <source>No commission!</source>
        <translation>Sem comissão!</translation>
    </message>
    <message>
        <source>Sms delivery fee </source>
        <translation>Taxa de envio de SMS </translation>
    </message>
    <message>
        <source>%. Fee of </source>
        <translation>%. Taxa de </translation>
    </message>
    <message>
        <source>Fix </source>
        <translation>Consertar </translation>
    </message>
    <message>
        <source>Please keep your receipt and
await an sms for your token.
If not received with 2 hours, please contact support %1
</source>
        <translation>Por favor, guarde o recibo
e aguarde pelo sms para o seu token.
Se não receber dentro de 2 horas , por favor, contacte a linha de apoio ao cliente %1</translation>
    </message>
    <message>
        <source>Your account is blocked by your municipality,
your funds of %1 have been placed in a Wallet account for you to transact from at a later time.
Please go too %2 for more information about Coffer Six or call 0005550123.
</source>
        <translation>A sua conta foi bloqueada pelo seu município,
os seus fundos de %1 foram colocados numa conta Wallet para transaccionar mais tarde.
Por favor, visite %2 para mais informações sobre a Coffer Six ou ligue 0005550123.
</translation>
    </message>
</context>
</TS>
