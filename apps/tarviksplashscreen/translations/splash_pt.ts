<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>QObject</name>
    <message>
        <source>version</source>
        <translation>versão</translation>
    </message>
    <message>
        <source>The owner of the terminal</source>
        <translation>O Proprietario do terminal</translation>
    </message>
    <message>
        <source>Point number</source>
        <translation>Número de ponto</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Endereço do escritório</translation>
    </message>
    <message>
        <source>Support phone</source>
        <translation>Telefone para apoio</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Loading </source>
        <translation>Carregando </translation>
    </message>
    <message>
        <source>Registraion</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Start step '%1'</source>
        <translation>Iniciar etapa '%1'</translation>
    </message>
    <message>
        <source>Step '%1' complite. %2</source>
        <translation>Etapa '%1' concluída %2</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>WorkerView</name>
    <message>
        <source>Waiting</source>
        <translation>Aguardando</translation>
    </message>
</context>
</TS>
