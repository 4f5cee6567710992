<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="pt_BR">
<context>
    <name>Keyboard</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
</context>
<context>
    <name>WgtCashout15</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtCashout17</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtChangeProvider15</name>
    <message>
        <source>WARNING!
The entered data possibly belongs to another provider. You can change the provider or continue without change.</source>
        <translation>AVISO!
Os dados inseridos possivelmente pertencem a outro provedor. Pode alterar o provedor ou continuar sem mudar.</translation>
    </message>
    <message>
        <source>Continue without change</source>
        <translation>Continuar sem alteração</translation>
    </message>
    <message>
        <source>Change provider</source>
        <translation>Alteração de provedor</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>WgtChangeProvider17</name>
    <message>
        <source>WARNING!
The entered data possibly belongs to another provider. You can change the provider or continue without change.</source>
        <translation>AVISO!
Os dados inseridos possivelmente pertencem a outro provedor. Pode alterar o provedor ou continuar sem mudar.</translation>
    </message>
    <message>
        <source>Continue without change</source>
        <translation>Continuar sem alteração</translation>
    </message>
    <message>
        <source>Change provider</source>
        <translation>Alteração de provedor</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>WgtComplete15</name>
    <message>
        <source>Thank you</source>
        <translation>Obrigado</translation>
    </message>
    <message>
        <source>WARNING! The receipt is your only confirmation of payment. Please keep your receipt</source>
        <translation>AVISO! O recibo é a sua única confirmação do pagamento. Guarde o seu recibo, por favor</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>WgtComplete17</name>
    <message>
        <source>Thank you</source>
        <translation>Obrigado</translation>
    </message>
    <message>
        <source>WARNING! The receipt is your only confirmation of payment. Please keep your receipt</source>
        <translation>AVISO! O recibo é a sua única confirmação do pagamento. Guarde o seu recibo, por favor</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>WgtPaymentButtons</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
</context>
<context>
    <name>WgtPaymentButtons15</name>
    <message>
        <source>step of</source>
        <translation>etapa de</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPaymentButtons17</name>
    <message>
        <source>step of</source>
        <translation>etapa de</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPaymentNumber</name>
    <message>
        <source>Step </source>
        <translation>Etapa </translation>
    </message>
    <message>
        <source> of </source>
        <translation> de </translation>
    </message>
    <message>
        <source>Admin zone</source>
        <translation>Zona do Administrador</translation>
    </message>
</context>
<context>
    <name>WgtPaymentNumber15</name>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPaymentNumber17</name>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPaymentText</name>
    <message>
        <source>Step </source>
        <translation>Etapa </translation>
    </message>
    <message>
        <source> of </source>
        <translation> de </translation>
    </message>
</context>
<context>
    <name>WgtPaymentText15</name>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPaymentText17</name>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPostCheck</name>
    <message>
        <source>Provider name</source>
        <translation>Nome do provedor</translation>
    </message>
</context>
<context>
    <name>WgtPostCheck15</name>
    <message>
        <source>Please confirm information entered</source>
        <translation>Por favor, confirme a informação inserida</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtPostCheck17</name>
    <message>
        <source>Please confirm information entered</source>
        <translation>Por favor, confirme a informação inserida</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtProgress15</name>
    <message>
        <source>Please, wait</source>
        <translation>Por favor, aguarde</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>WgtProgress17</name>
    <message>
        <source>Please, wait</source>
        <translation>Por favor, aguarde</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>WgtQuestion15</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtQuestion17</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtTarvik15</name>
    <message>
        <source>Inserted amount:</source>
        <translation>Montante inserido:</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>&lt;b&gt; Cash Handling Fee&lt;/b&gt;</source>
        <translation>&lt;b&gt; Taxa de manuseio de dinheiro&lt;/b&gt;</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>A pagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>Pagar</translation>
    </message>
    <message>
        <source>Test bill</source>
        <translation>Teste da conta</translation>
    </message>
</context>
<context>
    <name>WgtTarvik17</name>
    <message>
        <source>Inserted amount:</source>
        <translation>Montante inserido:</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>&lt;b&gt; Cash Handling Fee&lt;/b&gt;</source>
        <translation>&lt;b&gt; Taxa de manuseio de dinheiro&lt;/b&gt;</translation>
    </message>
    <message>
        <source>To pay</source>
        <translation>A pagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>Pagar</translation>
    </message>
    <message>
        <source>Test bill</source>
        <translation>Teste da conta</translation>
    </message>
</context>
<context>
    <name>WgtOffer15</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please read information below&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Por favor, leia as informações abaixo&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtOffer17</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please read information below&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Por favor, leia as informações abaixo&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
</context>
<context>
    <name>WgtProviderGroup15</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Pesquisa</translation>
    </message>
    <message>
        <source>page of</source>
        <translation>página de</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>WgtProviderGroup17</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Pesquisa</translation>
    </message>
    <message>
        <source>page of</source>
        <translation>página de</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>ProviderSearchForm15</name>
    <message>
        <source>Enter a few letters of the provider name</source>
        <translation>Digite algumas letras do nome do provedor</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>ProviderSearchForm17</name>
    <message>
        <source>Enter a few letters of the provider name</source>
        <translation>Digite algumas letras do nome do provedor</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
</context>
<context>
    <name>WgtSelect15</name>
    <message>
        <source>Search</source>
        <translation> Pesquisa</translation>
    </message>
    <message>
        <source>Terminal Info</source>
        <translation>Informação da terminal</translation>
    </message>
    <message>
        <source>Payment Info</source>
        <translation>Informação do pagamento</translation>
    </message>
</context>
<context>
    <name>WgtSelect17</name>
    <message>
        <source>Search</source>
        <translation> Pesquisa</translation>
    </message>
    <message>
        <source>Terminal Info</source>
        <translation>Informação da terminal</translation>
    </message>
    <message>
        <source>Payment Info</source>
        <translation>Informação do pagamento</translation>
    </message>
</context>
<context>
    <name>ProviderSearchForm</name>
    <message>
        <source>Nothing was found. Try another search.</source>
        <translation>Nada foi encontrado. Tente outra pesquisa.</translation>
    </message>
</context>
<context>
    <name>WgtSelect</name>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>of</source>
        <translation>do</translation>
    </message>
</context>
<context>
    <name>NoWorkForm</name>
    <message>
        <source>version</source>
        <translation>versão</translation>
    </message>
    <message>
        <source>The owner of the terminal</source>
        <translation>Proprietário do terminal</translation>
    </message>
    <message>
        <source>INN</source>
        <translation>NIF</translation>
    </message>
    <message>
        <source>TPIN</source>
        <translation>TPIN</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Endereço do escritório</translation>
    </message>
    <message>
        <source>Point number</source>
        <translation>Número do ponto</translation>
    </message>
    <message>
        <source>Support phone</source>
        <translation>Telefone de suporte</translation>
    </message>
</context>
</TS>