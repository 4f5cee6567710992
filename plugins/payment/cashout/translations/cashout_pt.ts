<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Cashout</name>
    <message>
        <source>Sorry. Market research currently unavailable.</source>
        <translation>Desculpe. O estudo de mercado está indisponível de momento.</translation>
    </message>
    <message>
        <source>Sorry. Cashout is currently unavailable.</source>
        <translation>Desculpe. O levantamento está indisponível de momento.</translation>
    </message>
    <message>
        <source>Please try later.</source>
        <translation>Por favor, tente mais tarde.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>The request is being processed. Please wait.</source>
        <translation>Operação em processamento. Por favor, aguarde.</translation>
    </message>
    <message>
        <source>Account balance is insufficient.</source>
        <translation>Saldo da conta insuficiente.</translation>
    </message>
    <message>
        <source>Amount too high.
Please choose a smaller amount</source>
        <translation>Valor demasiado alto.
Por favor, escolha um valor menor</translation>
    </message>
    <message>
        <source>Available notes cannot provide for that value.
Please choose another value.</source>
        <translation>As notas disponíveis não permitem esse valor.
Por favor, escolha outro valor.</translation>
    </message>
    <message>
        <source>Service Fee is %1 which will be deducted from your account.</source>
        <translation>A taxa de serviço é %1 e será debitada da sua conta.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Deseja continuar?</translation>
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
        <source>Amount on hold (processing)</source>
        <translation>Valor em espera (em processamento)</translation>
    </message>
    <message>
        <source>The request can not be  processed. Please try again later.</source>
        <translation>Não foi possível executar o seu pedido. Por favor, tente mais tarde.</translation>
    </message>
    <message>
        <source>Dispensing</source>
        <translation>A dispensar</translation>
    </message>
    <message>
        <source>The participation fee can't be provided.
Please try again later.</source>
        <translation>A taxa de participação não pode ser entregue.
Por favor, tente mais tarde.</translation>
    </message>
    <message>
        <source>The amount could not be provided.
Please try again.</source>
        <translation>Não foi possível entregar o valor.
Por favor, tente novamente.</translation>
    </message>
    <message>
        <source>Amount dispensed</source>
        <translation>Valor entregue</translation>
    </message>
    <message>
        <source>The full amount could not be provided.
To receive the balance amount,
please try again.</source>
        <translation>Não foi possível entregar o valor total.
Para receber o restante,
por favor, tente novamente.</translation>
    </message>
    <message>
        <source>Delivery of participation fee %1</source>
        <translation>Entrega da taxa de participação %1</translation>
    </message>
    <message>
        <source>successful</source>
        <translation>concluída</translation>
    </message>
    <message>
        <source> failed.
 please try again</source>
        <translation> falhou.
 por favor, tente novamente</translation>
    </message>
    <message>
        <source>Thank you for participating.</source>
        <translation>Obrigado pela sua participação.</translation>
    </message>
    <message>
        <source>Transfer ID</source>
        <translation>ID da transferência</translation>
    </message>
</context>
<context>
    <name>C6gate</name>
    <message>
        <source>en-EN</source>
        <translation>en-EN</translation>
    </message>
</context>
<context>
    <name>C6OpenApi</name>
    <message>
        <source>Amount on hold (pending)</source>
        <translation>Valor em espera (pendente)</translation>
    </message>
</context>
<context>
    <name>Interview</name>
    <message>
        <source>Please wait.</source>
        <translation>Por favor, aguarde.</translation>
    </message>
    <message>
        <source>Next question</source>
        <translation>Próxima Pergunta</translation>
    </message>
    <message>
        <source>Previous question</source>
        <translation>Pergunta anterior</translation>
    </message>
</context>
<context>
    <name>EnterOPTProcess</name>
    <message>
        <source>One-time password being sent
to the entered phone number.
Please wait</source>
        <translation>A senha está a ser enviada para o número
 de telephone introduzido.
Por favor, aguarde</translation>
    </message>
    <message>
        <source>The request is being processed. Please wait.</source>
        <translation>Operação em processamento. Por favor, aguarde.</translation>
    </message>
    <message>
        <source>Enter one time password</source>
        <translation>Introduza a senha</translation>
    </message>
    <message>
        <source>Request password again</source>
        <translation>Solicite a senha novamente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>The request can not be  processed. Please try again later.</source>
        <translation>Não foi possível executar o seu pedido. Por favor, tente mais tarde.</translation>
    </message>
</context>
</TS>
