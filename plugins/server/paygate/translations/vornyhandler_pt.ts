<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>VornyHandler</name>
    <message>
        <source>Update Provider List</source>
        <translation>Atualizar lista de fornecedores</translation>
    </message>
    <message>
        <source>Update Commission</source>
        <translation>Atualizar comissões</translation>
    </message>
    <message>
        <source>Update Change Rate</source>
        <translation>Atualizar taxas de câmbio</translation>
    </message>
    <message>
        <source>Update Init</source>
        <translation>Atualizar dados do ponto</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Started succecfully</source>
        <translation>Iniciado com sucesso</translation>
    </message>
    <message>
        <source>Send wakeup command to interface</source>
        <translation>Comando de retomada enviado à interface</translation>
    </message>
    <message>
        <source>Send suspend command to interface</source>
        <translation>Comando de suspensão enviado à interface</translation>
    </message>
    <message>
        <source>Initializing user data in VornyHandler</source>
        <translation>Inicializando dados do usuário no VornyHandler</translation>
    </message>
    <message>
        <source>Initializing user data in VornyHandler - done</source>
        <translation>Inicializando dados do usuário no VornyHandler - concluído</translation>
    </message>
    <message>
        <source>Initializing db in VornyHandler</source>
        <translation>Inicializando banco de dados no VornyHandler</translation>
    </message>
    <message>
        <source>Initializing db in VornyHandler - done</source>
        <translation>Inicializando banco de dados no VornyHandler - concluído</translation>
    </message>
    <message>
        <source>Initializing httpCourier in VornyHandler</source>
        <translation>Inicializando httpCourier no VornyHandler</translation>
    </message>
    <message>
        <source>Initializing httpCourier in VornyHandler - done</source>
        <translation>Inicializando httpCourier no VornyHandler - concluído</translation>
    </message>
    <message>
        <source>Initializing VornyHandler workers</source>
        <translation>Inicializando trabalhadores do VornyHandler</translation>
    </message>
    <message>
        <source>Initializing VornyHandler workers - done</source>
        <translation>Inicializando trabalhadores do VornyHandler - concluído</translation>
    </message>
</context>
</TS>
