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
        <source>Payment store refuses writes</source>
        <translation>O armazenamento de pagamentos não aceita gravações</translation>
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
<context>
    <name>PaymentProccess</name>
    <message>
        <source>Unable to print receipt. Do you want to continue without a receipt?</source>
        <translation>Não é possível imprimir o recibo. Deseja continuar sem recibo?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Aceito</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Corrigir</translation>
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
        <source>Validating input data.
Please, wait</source>
        <translation>A validar os dados.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>Min amount </source>
        <translation>Valor mínimo </translation>
    </message>
    <message>
        <source>Your balance: </source>
        <translation>O seu saldo: </translation>
    </message>
    <message>
        <source>To use the change, press &quot;Pay else&quot;.</source>
        <translation>Para usar o troco, prima &quot;Pagar outro&quot;.</translation>
    </message>
    <message>
        <source>Otherwise, press &quot;Reset balance&quot;.</source>
        <translation>Caso contrário, prima &quot;Anular saldo&quot;.</translation>
    </message>
    <message>
        <source>Reset
balance</source>
        <translation>Anular
saldo</translation>
    </message>
    <message>
        <source>Pay else</source>
        <translation>Pagar outro</translation>
    </message>
    <message>
        <source>Please wait while we confirming the transaction...</source>
        <translation>Aguarde, estamos a confirmar a transação...</translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation>Restam %t</translation>
    </message>
    <message>
        <source>Error of payment</source>
        <translation>Erro de pagamento</translation>
    </message>
    <message>
        <source>Unable to confirm data</source>
        <translation>Não foi possível confirmar os dados</translation>
    </message>
    <message>
        <source>Procceed</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Unable to confirm data. Do you want to procceed anyway?</source>
        <translation>Não foi possível confirmar os dados. Deseja continuar mesmo assim?</translation>
    </message>
    <message>
        <source>Payment is accepted without MTS acceptance</source>
        <translation>Pagamento aceite sem confirmação MTS</translation>
    </message>
    <message>
        <source>Payment can be credited to the account with a delay</source>
        <translation>O pagamento pode ser creditado na conta com atraso</translation>
    </message>
    <message>
        <source>Payment in progress.
Please, wait</source>
        <translation>Pagamento em curso.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>Do you want a receipt?</source>
        <translation>Deseja um recibo?</translation>
    </message>
    <message>
        <source>Wait for print receipt...</source>
        <translation>Aguarde a impressão do recibo...</translation>
    </message>
    <message>
        <source>The rest of means</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Attention!
The minimal amount value is %1 (your amount is %2)</source>
        <translation>Atenção!
O valor mínimo é %1 (o seu valor é %2)</translation>
    </message>
    <message>
        <source>&lt; Add money</source>
        <translation>&lt; Inserir mais</translation>
    </message>
    <message>
        <source>Force proceed &gt;</source>
        <translation>Continuar &gt;</translation>
    </message>
</context>
<context>
    <name>Adminka</name>
    <message>
        <source>Default admin</source>
        <translation>Administrador padrão</translation>
    </message>
    <message>
        <source>Default collector</source>
        <translation>Recolhedor padrão</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reinicializar</translation>
    </message>
    <message>
        <source>Settings were changed.
Need to restart interface for applying</source>
        <translation>As configurações foram alteradas.
É preciso reiniciar a interface para aplicá-las</translation>
    </message>
    <message>
        <source>Settings were changed.
Need to reboot terminal for applying</source>
        <translation>As configurações foram alteradas.
É preciso reinicializar o terminal para aplicá-las</translation>
    </message>
    <message>
        <source>%1 is disconnected!
Check connection and try again</source>
        <translation>%1 está desconectado!
Verifique a conexão e tente novamente</translation>
    </message>
    <message>
        <source>%1 is not empty!
Unload it and try again</source>
        <translation>%1 não está vazio!
Descarregue-o e tente novamente</translation>
    </message>
    <message>
        <source>The collection was not registered!
Try again</source>
        <translation>A recolha não foi registada!
Tente novamente</translation>
    </message>
    <message>
        <source>No receipt was printed!
The kiosk has no printer ready to print</source>
        <translation>Nenhum recibo foi impresso!
O terminal não tem impressora pronta para imprimir</translation>
    </message>
    <message>
        <source>The reboot command could not be sent!
Try again later</source>
        <translation>Não foi possível enviar o comando de reinicialização!
Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>No process manager runs to restart the terminal!
The changes apply when the kiosk is started again</source>
        <translation>Nenhum gerenciador de processos está em execução para reiniciar o terminal!
As alterações serão aplicadas na próxima inicialização</translation>
    </message>
</context>
<context>
    <name>AdminHelper</name>
    <message>
        <source>Accepted notes</source>
        <translation>Notas aceitas</translation>
    </message>
    <message>
        <source>Accepted coins</source>
        <translation>Moedas aceitas</translation>
    </message>
    <message>
        <source>Escrow</source>
        <translation>Nota em custódia</translation>
    </message>
    <message>
        <source>Stacked</source>
        <translation>Empilhado</translation>
    </message>
    <message>
        <source>Connection succesful</source>
        <translation>Conexão bem-sucedida</translation>
    </message>
    <message>
        <source>Connection not succesful !!!</source>
        <translation>Falha na conexão !!!</translation>
    </message>
    <message>
        <source>Count:%1%2%3Summ:%1%4%3</source>
        <translation>Quant.:%1%2%3Soma:%1%4%3</translation>
    </message>
    <message>
        <source>Coins:</source>
        <translation>Moedas:</translation>
    </message>
    <message>
        <source>Bills:</source>
        <translation>Notas:</translation>
    </message>
    <message>
        <source>All cassettes is empty</source>
        <translation>Todas as cassetes estão vazias</translation>
    </message>
    <message>
        <source>Report by providers:</source>
        <translation>Relatório por operadores:</translation>
    </message>
    <message>
        <source>%1 payment</source>
        <translation>%1 pagamento(s)</translation>
    </message>
    <message>
        <source>Nominal     inserted | dispensed</source>
        <translation>Nominal     inserido | entregue</translation>
    </message>
    <message>
        <source>[b]Nominal[js]inserted | dispensed[/b]</source>
        <translation>[b]Nominal[js]inserido | entregue[/b]</translation>
    </message>
    <message>
        <source>These notes wasn't used to insert or dispense</source>
        <translation>Estas notas não entraram em inserção nem entrega</translation>
    </message>
    <message>
        <source>Not registered operations with banknotes.</source>
        <translation>Operações não registadas com notas.</translation>
    </message>
    <message>
        <source>Incassator operations:</source>
        <translation>Operações do recolhedor:</translation>
    </message>
    <message>
        <source>Payment id: %1 %6Provider: "%2" %6Date: "%3" %6Amount: %4 %6Fields: 
%5 %6</source>
        <translation>Pagamento: %1 %6Operador: "%2" %6Data: "%3" %6Valor: %4 %6Campos: 
%5 %6</translation>
    </message>
    <message>
        <source>Not complited payments:</source>
        <translation>Pagamentos não concluídos:</translation>
    </message>
    <message>
        <source>Payment (%8): %1 %7Provider: "%2" %7Date: %3 %7Amount: %4 %7Commission: %5 %7Fields: 
%6 %7</source>
        <translation>Pagamento (%8): %1 %7Operador: "%2" %7Data: %3 %7Valor: %4 %7Comissão: %5 %7Campos: 
%6 %7</translation>
    </message>
</context>
<context>
    <name>EncashmentPresenter</name>
    <message>
        <source>Coin acceptor</source>
        <translation>Moedeiro</translation>
    </message>
    <message>
        <source>Recycler</source>
        <translation>Reciclador</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validador de notas</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispensador</translation>
    </message>
    <message>
        <source>%1: the device does not answer</source>
        <translation>%1: o dispositivo não responde</translation>
    </message>
</context>
<context>
    <name>PaymentInfo</name>
    <message>
        <source>Payment info</source>
        <translation>Informação do pagamento</translation>
    </message>
    <message>
        <source>New payment info</source>
        <translation>Nova consulta</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>ID do ponto</translation>
    </message>
    <message>
        <source>Terminal number (&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXX&lt;/span&gt;&lt;/b&gt;:xxxxx)</source>
        <translation>Número do terminal (&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXX&lt;/span&gt;&lt;/b&gt;:xxxxx)</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID do utilizador</translation>
    </message>
    <message>
        <source>Terminal number (xxxx:&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXXX&lt;/span&gt;&lt;/b&gt;)</source>
        <translation>Número do terminal (xxxx:&lt;b&gt;&lt;span style=&quot;color:blue;&quot;&gt;XXXXX&lt;/span&gt;&lt;/b&gt;)</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>ID da transação</translation>
    </message>
    <message>
        <source>Terminal number</source>
        <translation>Número do terminal</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
</context>
<context>
    <name>DispenserTextTables</name>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Modo de serviço</translation>
    </message>
    <message>
        <source>In error</source>
        <translation>Em erro</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>Is ok</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low notes in cassette</source>
        <translation>Poucas notas na cassete</translation>
    </message>
    <message>
        <source>No notes in all cassette</source>
        <translation>Sem notas em nenhuma cassete</translation>
    </message>
    <message>
        <source>Rejector overflow</source>
        <translation>Rejeitador cheio</translation>
    </message>
    <message>
        <source>Is OK</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Sersor error</source>
        <translation>Erro de sensor</translation>
    </message>
    <message>
        <source>Jam notes</source>
        <translation>Notas encravadas</translation>
    </message>
    <message>
        <source>Rejector not recognized</source>
        <translation>Rejeitador não reconhecido</translation>
    </message>
    <message>
        <source>Cassette not recognized</source>
        <translation>Cassete não reconhecida</translation>
    </message>
    <message>
        <source>No notes in cassette</source>
        <translation>Sem notas na cassete</translation>
    </message>
    <message>
        <source>Motor error</source>
        <translation>Erro do motor</translation>
    </message>
    <message>
        <source>Dispensing error</source>
        <translation>Erro de dispensa</translation>
    </message>
    <message>
        <source>Empty reply for command</source>
        <translation>Resposta vazia ao comando</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Erro interno</translation>
    </message>
</context>
<context>
    <name>CassetteChangeRegister</name>
    <message>
        <source>cassette %1: %2</source>
        <translation>cassete %1: %2</translation>
    </message>
    <message>
        <source>Dispense not confirmed, session %1: %2 (%3)</source>
        <translation>Dispensa não confirmada, sessão %1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>PaymentState</name>
    <message>
        <source>Waiting to be sent</source>
        <translation>A aguardar envio</translation>
    </message>
    <message>
        <source>Payment is waiting to be sent</source>
        <translation>O pagamento aguarda envio</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Em verificação</translation>
    </message>
    <message>
        <source>Request is being sent to the server</source>
        <translation>O pedido está a ser enviado ao servidor</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Recusado</translation>
    </message>
    <message>
        <source>Payment was refused by the server</source>
        <translation>O pagamento foi recusado pelo servidor</translation>
    </message>
    <message>
        <source>Not a payment</source>
        <translation>Não é um pagamento</translation>
    </message>
    <message>
        <source>Payment number bound, not a payment</source>
        <translation>Limite dos números de pagamento, não é um pagamento</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Verificado</translation>
    </message>
    <message>
        <source>Account was checked</source>
        <translation>A conta foi verificada</translation>
    </message>
    <message>
        <source>Being paid</source>
        <translation>Em pagamento</translation>
    </message>
    <message>
        <source>Payment is being sent to the server</source>
        <translation>O pagamento está a ser enviado ao servidor</translation>
    </message>
    <message>
        <source>Check failed</source>
        <translation>Falha na verificação</translation>
    </message>
    <message>
        <source>Account check failed</source>
        <translation>A verificação da conta falhou</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Aceite</translation>
    </message>
    <message>
        <source>Payment was accepted, waiting for the final state</source>
        <translation>O pagamento foi aceite, a aguardar o estado final</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>Payment failed</source>
        <translation>O pagamento falhou</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Pago</translation>
    </message>
    <message>
        <source>Payment is complete</source>
        <translation>O pagamento está concluído</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Payment was cancelled</source>
        <translation>O pagamento foi cancelado</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demonstração</translation>
    </message>
    <message>
        <source>Demo payment, not sent</source>
        <translation>Pagamento de demonstração, não enviado</translation>
    </message>
    <message>
        <source>No amount</source>
        <translation>Sem montante</translation>
    </message>
    <message>
        <source>Payment without amount, not sent</source>
        <translation>Pagamento sem montante, não enviado</translation>
    </message>
    <message>
        <source>Data mismatch</source>
        <translation>Dados não coincidem</translation>
    </message>
    <message>
        <source>Payment data does not match, not sent. Check the terminal and transaction numbers on your receipt</source>
        <translation>Os dados do pagamento não coincidem, não enviado. Verifique os números do terminal e da transação no recibo</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Payment state is unknown. Check the terminal and transaction numbers on your receipt</source>
        <translation>O estado do pagamento é desconhecido. Verifique os números do terminal e da transação no recibo</translation>
    </message>
</context>
</TS>
