<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Tarvik</name>
    <message>
        <source>Tarvik Interface</source>
        <translation>Interface Tarvik</translation>
    </message>
    <message>
        <source>Initialize databases</source>
        <translation>Inicialização das bases de dados</translation>
    </message>
    <message>
        <source>Initialize forms</source>
        <translation>Inicialização dos formulários</translation>
    </message>
    <message>
        <source>Initialize devices</source>
        <translation>Inicialização dos dispositivos</translation>
    </message>
    <message>
        <source>The terminal will start in a few minutes</source>
        <translation>O terminal vai iniciar dentro de alguns minutos</translation>
    </message>
    <message>
        <source>Init devices...</source>
        <translation>Inicialização dos dispositivos...</translation>
    </message>
    <message>
        <source>The terminal will restart now</source>
        <translation>O terminal vai reiniciar agora</translation>
    </message>
    <message>
        <source>Suspended by another service</source>
        <translation>Suspenso por outro serviço</translation>
    </message>
    <message>
        <source>Bill validator error</source>
        <translation>Erro do validador de notas</translation>
    </message>
    <message>
        <source>Database empty or error</source>
        <translation>Base de dados vazia ou com erro</translation>
    </message>
    <message>
        <source>Fiscal printer error</source>
        <translation>Erro da impressora fiscal</translation>
    </message>
    <message>
        <source>Now state payment</source>
        <translation>Pagamentos em curso</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Serviço temporariamente indisponível</translation>
    </message>
    <message>
        <source>&lt;center style="color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;"&gt;Still due&lt;/center&gt;&lt;center style="color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;"&gt;</source>
        <translation>&lt;center style="color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;"&gt;Saldo por utilizar&lt;/center&gt;&lt;center style="color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;"&gt;</translation>
    </message>
    <message>
        <source>&lt;/center&gt;</source>
        <translation>&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Thank you</source>
        <translation>Obrigado</translation>
    </message>
    <message>
        <source>Thank you for using "%1"
payment service</source>
        <translation>Obrigado por utilizar o serviço
de pagamentos "%1"</translation>
    </message>
    <message>
        <source>Terminal info</source>
        <translation>Informação do terminal</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Validator stacker</source>
        <translation>Cofre do validador</translation>
    </message>
    <message>
        <source>Coinacceptor stacker</source>
        <translation>Cofre do moedeiro</translation>
    </message>
    <message>
        <source>Dispeneser rejector</source>
        <translation>Rejeição do dispensador</translation>
    </message>
    <message>
        <source>Recycler stacker</source>
        <translation>Cofre do reciclador</translation>
    </message>
    <message>
        <source>Dispeneser cassette</source>
        <translation>Cassete do dispensador</translation>
    </message>
    <message>
        <source>Recycler cassette</source>
        <translation>Cassete do reciclador</translation>
    </message>
</context>
</TS>
