<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>G3</name>
    <message>
        <source>Payment in 3 steps</source>
        <translation>Pagamento em 3 passos</translation>
    </message>
</context>
</TS>
