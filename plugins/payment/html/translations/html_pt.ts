<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Html</name>
    <message>
        <source>Close</source>
        <translation>Fechado</translation>
    </message>
    <message>
        <source>Wait! Loading data (%1%)</source>
        <translation>Aguarde! Carregamento de dados (%1% )</translation>
    </message>
    <message>
        <source>Error while loading data!</source>
        <translation>Erro ao carregar dados!</translation>
    </message>
</context>
</TS>
