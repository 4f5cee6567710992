<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Gibdd</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Necessário</translation>
    </message>
    <message>
        <source>Cash Handling Fee</source>
        <translation>Taxa de manuseio de dinheiro</translation>
    </message>
    <message>
        <source>Insufficient money</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserted amount of money: %1
The debt with commission: %2

Click &quot;Back&quot; to make the remaining amount.
 Click &quot;Next&quot; to pay for other service in the amount of %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AbstractGibddBillList</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Bill number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expire date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplier bank name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treasure branch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debt not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>until</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
