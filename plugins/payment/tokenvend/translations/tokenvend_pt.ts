<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Tokenvend</name>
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
        <source>Left %t</source>
        <translation>Tempo restante %t</translation>
    </message>
    <message>
        <source>Please, wait</source>
        <translation>Por favor, aguarde</translation>
    </message>
    <message>
        <source>There is a fee.
Please, wait</source>
        <translation>Há uma taxa.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>At this time payment can not be paid.
%2 Please take a receipt and call to technical support %1
 We apologize for the inconvenience.
</source>
        <translation>De momento o pagamento não pode ser efectuado.
%2 Por favor, guarde o recibo e ligue para o apoio técnico %1
 Pedimos desculpa pelo incómodo.
</translation>
    </message>
</context>
</TS>
