<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>UpdateManager</name>
    <message>
        <source>Service is ready to work.</source>
        <translation>O serviço está pronto para funcionar.</translation>
    </message>
    <message>
        <source>Start load description file - %1 (attempt %2/%3)</source>
        <translation>Início do carregamento do ficheiro de descrição - %1 (tentativa %2/%3)</translation>
    </message>
    <message>
        <source>Loading description files failed. Waiting for next command.</source>
        <translation>O carregamento dos ficheiros de descrição falhou. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Loading description files complite. Waiting for next command.</source>
        <translation>Carregamento dos ficheiros de descrição concluído. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Loading files. %1% complite (%2/%3)</source>
        <translation>A carregar ficheiros. %1% concluído (%2/%3)</translation>
    </message>
    <message>
        <source>Loading files complite. Waiting for next command.</source>
        <translation>Carregamento dos ficheiros concluído. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Update files complite. Waiting for next command.</source>
        <translation>Atualização dos ficheiros concluída. À espera do próximo comando.</translation>
    </message>
</context>
</TS>
