<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>AdminForm</name>
    <message>
        <source>Administration zone</source>
        <translation>Zona de administração</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>Administrador</translation>
    </message>
    <message>
        <source>Encashment</source>
        <translation>Cobrança</translation>
    </message>
    <message>
        <source>Test receipt</source>
        <translation>Teste do recibo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>View database</source>
        <translation>Visualizar a base de dados</translation>
    </message>
    <message>
        <source>Request logs</source>
        <translation>Pedido de acessos</translation>
    </message>
    <message>
        <source>Restart interface</source>
        <translation>Reiniciar o interface</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Current date:</source>
        <translation>Data actual:</translation>
    </message>
</context>
<context>
    <name>AdminInfoForm</name>
    <message>
        <source>Tarvik technical state</source>
        <translation>Estado técnico do Tarvik</translation>
    </message>
    <message>
        <source>Terminal overview</source>
        <translation>Visão geral do Terminal</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validação de conta</translation>
    </message>
    <message>
        <source>Coin acceptor</source>
        <translation>Receptor de moedas</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Distribuidor</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoramento</translation>
    </message>
    <message>
        <source>Payment service</source>
        <translation>Serviço de pagamento</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Actualizador</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refrescar</translation>
    </message>
    <message>
        <source>Payments in error </source>
        <translation>Erro no pagamento </translation>
    </message>
    <message>
        <source>. Payments pending </source>
        <translation>. Pagamentos pendentes </translation>
    </message>
</context>
<context>
    <name>LogsForm</name>
    <message>
        <source>Logs day count for send</source>
        <translation>Dias de registos a enviar</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Escolha a unidade</translation>
    </message>
    <message>
        <source>Add comment</source>
        <translation>Adicione um comentário</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Save to drive</source>
        <translation>Guardar na unidade</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Preparar</translation>
    </message>
    <message>
        <source>Logs now preparing(stage 1)</source>
        <translation>Registos em preparação (etapa 1)</translation>
    </message>
    <message>
        <source>Logs prepared</source>
        <translation>Registos preparados</translation>
    </message>
    <message>
        <source>. Complete size: </source>
        <translation>. Tamanho total: </translation>
    </message>
    <message>
        <source>Last logs was not prepared(with error) </source>
        <translation>Os registos não foram preparados (erro) </translation>
    </message>
    <message>
        <source>Logs saved to %1</source>
        <translation>Registos guardados em %1</translation>
    </message>
    <message>
        <source>Logs not saved to %1</source>
        <translation>Registos não guardados em %1</translation>
    </message>
    <message>
        <source>No writable drive under %1</source>
        <translation>Nenhuma unidade gravável em %1</translation>
    </message>
</context>
<context>
    <name>PaySearchForm</name>
    <message>
        <source>Payment ID</source>
        <translation>ID do pagamento</translation>
    </message>
    <message>
        <source>Provider ID</source>
        <translation>ID do provedor</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montante</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Post date</source>
        <translation>Data de envio</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Dados</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Com erro</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Em curso</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Payment search</source>
        <translation>Pesquisa de pagamentos</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventos</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Remetente</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detalhe</translation>
    </message>
    <message>
        <source>Rejection statistic</source>
        <translation>Estatística de rejeições</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Quantidade</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Provedor</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>ID da transação</translation>
    </message>
    <message>
        <source>Date/time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Comissão</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>A pagar</translation>
    </message>
    <message>
        <source>Turn into error</source>
        <translation>Marcar como erro</translation>
    </message>
    <message>
        <source>Update state</source>
        <translation>Atualizar estado</translation>
    </message>
</context>
</TS>
