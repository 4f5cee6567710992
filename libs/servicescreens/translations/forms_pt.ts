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
    <message>
        <source>step of</source>
        <translation>etapa de</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Next page &gt;</source>
        <translation>Página seguinte &gt;</translation>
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
    <message>
        <source>Admin
zone</source>
        <translation>Zona
admin</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>A seguir &gt;</translation>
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
    <message>
        <source>Please confirm information entered</source>
        <translation>Por favor, confirme a informação inserida</translation>
    </message>
    <message>
        <source>&lt; Correct</source>
        <translation>&lt; Corrigir</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> Menu principal</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>A seguir &gt;</translation>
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
    <message>
        <source>Enter a few letters of the provider name:</source>
        <translation>Digite algumas letras do nome do provedor:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> Menu principal</translation>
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
    <message>
        <source> Search</source>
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
    <name>WgtProviderGroup</name>
    <message>
        <source>page of</source>
        <translation>página de</translation>
    </message>
    <message>
        <source> Search</source>
        <translation>Pesquisa</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> Menu principal</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>A seguir &gt;</translation>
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
<context>
    <name>AdminForm</name>
    <message>
        <source>Current date:</source>
        <translation>Data atual:</translation>
    </message>
</context>
<context>
    <name>AdminForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Encashment&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Recolha&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Test receipt&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Recibo de teste&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Settings&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Definições&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;View database&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Ver base de dados&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Request Logs&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Pedir registos&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reboot&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reiniciar&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Restart interface&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reiniciar interface&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Information&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 16pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/small/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="80" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Informação&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="56" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Administration zone</source>
        <translation>Zona de administração</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>AdminForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Encashment&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_encashment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Recolha&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Test receipt&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_testbill.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Recibo de teste&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Settings&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_settings.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Definições&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;View database&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_searchpayment.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Ver base de dados&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Request Logs&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_sendlogs.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Pedir registos&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reboot&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_reboot.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reiniciar&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Restart interface&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_restartinterface.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Reiniciar interface&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Information&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</source>
        <translation>&lt;center style="font-size: 18pt; font-family: Arial; font-weight:bold"&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;&lt;img src=":/icons/big/admin_info.png" /&gt;&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="90" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;td align="center" valign="middle"&gt;Informação&lt;/td&gt;&lt;td&gt;&lt;img src=".." height="70" width="0"/&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Administration zone</source>
        <translation>Zona de administração</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>AdminInfoForm</name>
    <message>
        <source>Payments in error </source>
        <translation>Pagamentos com erro </translation>
    </message>
    <message>
        <source>. Payments pending </source>
        <translation>. Pagamentos pendentes </translation>
    </message>
</context>
<context>
    <name>AdminInfoForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Terminal overview</source>
        <translation>Visão geral do terminal</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validador de notas</translation>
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
        <translation>Monitorização</translation>
    </message>
    <message>
        <source>Payment service</source>
        <translation>Serviço de pagamentos</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Atualizador</translation>
    </message>
    <message>
        <source>Coin acceptor</source>
        <translation>Moedeiro</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispensador</translation>
    </message>
    <message>
        <source>Tarvik technical state</source>
        <translation>Estado técnico do Tarvik</translation>
    </message>
</context>
<context>
    <name>AdminInfoForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Terminal overview</source>
        <translation>Visão geral do terminal</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validador de notas</translation>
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
        <translation>Monitorização</translation>
    </message>
    <message>
        <source>Payment service</source>
        <translation>Serviço de pagamentos</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Atualizador</translation>
    </message>
    <message>
        <source>Coin acceptor</source>
        <translation>Moedeiro</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispensador</translation>
    </message>
    <message>
        <source>Tarvik technical state</source>
        <translation>Estado técnico do Tarvik</translation>
    </message>
</context>
<context>
    <name>AdminPassForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enter admin or encashment password</source>
        <translation>Introduza a senha de administrador ou de recolha</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>AdminPassForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enter admin or encashment password</source>
        <translation>Introduza a senha de administrador ou de recolha</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>BanknoteCountView</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>BanknoteEditView</name>
    <message>
        <source>Change</source>
        <translation>Mudar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CassetteEditView</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Descarregar</translation>
    </message>
    <message>
        <source>Start fill</source>
        <translation>Iniciar enchimento</translation>
    </message>
    <message>
        <source>Stop fill</source>
        <translation>Parar enchimento</translation>
    </message>
    <message>
        <source>Change banknote</source>
        <translation>Mudar nota</translation>
    </message>
    <message>
        <source>Cassette is empty</source>
        <translation>A cassete está vazia</translation>
    </message>
</context>
<context>
    <name>CassetteGroupView</name>
</context>
<context>
    <name>CassetteView</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Summ</source>
        <translation>Soma</translation>
    </message>
</context>
<context>
    <name>EncashmentEdditionalOptions</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Additional options</source>
        <translation>Opções adicionais</translation>
    </message>
    <message>
        <source>Print report by providers</source>
        <translation>Imprimir relatório por fornecedores</translation>
    </message>
    <message>
        <source>Print X-report</source>
        <translation>Imprimir relatório X</translation>
    </message>
    <message>
        <source>Print with Z-report</source>
        <translation>Imprimir com relatório Z</translation>
    </message>
    <message>
        <source>Print Z-report</source>
        <translation>Imprimir relatório Z</translation>
    </message>
</context>
<context>
    <name>LogsForm</name>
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
    <name>LogsForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Preparar</translation>
    </message>
    <message>
        <source>Save to drive</source>
        <translation>Guardar na unidade</translation>
    </message>
    <message>
        <source>Logs day count for send</source>
        <translation>Dias de registos a enviar</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Escolha a unidade</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentários</translation>
    </message>
</context>
<context>
    <name>LogsForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Preparar</translation>
    </message>
    <message>
        <source>Save to drive</source>
        <translation>Guardar na unidade</translation>
    </message>
    <message>
        <source>Logs day count for send</source>
        <translation>Dias de registos a enviar</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Escolha a unidade</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentários</translation>
    </message>
</context>
<context>
    <name>NewEncashmentForm</name>
    <message>
        <source>Current state</source>
        <translation>Estado atual</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Encashment history</source>
        <translation>Histórico de recolhas</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Register operation</source>
        <translation>Registar operação</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Enter count banknote</source>
        <translation>Introduza o número de notas</translation>
    </message>
    <message>
        <source>Current date:</source>
        <translation>Data atual:</translation>
    </message>
    <message>
        <source>Encashment from %1 to %2. Collector %3</source>
        <translation>Recolha de %1 a %2. Recolhedor %3</translation>
    </message>
    <message>
        <source>Count banknotes:</source>
        <translation>Número de notas:</translation>
    </message>
    <message>
        <source>Banknotes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Collector</source>
        <translation>Recolhedor</translation>
    </message>
    <message>
        <source>inserted</source>
        <translation>inseridas</translation>
    </message>
    <message>
        <source>dispensed</source>
        <translation>entregues</translation>
    </message>
    <message>
        <source>All cassettes is empty</source>
        <translation>Todas as cassetes estão vazias</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Quantidade</translation>
    </message>
    <message>
        <source>Total count</source>
        <translation>Total de notas</translation>
    </message>
    <message>
        <source>Total summ</source>
        <translation>Soma total</translation>
    </message>
    <message>
        <source>Cassettes state after encashment</source>
        <translation>Estado das cassetes após a recolha</translation>
    </message>
</context>
<context>
    <name>NoWorkForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Serviço temporariamente indisponível</translation>
    </message>
</context>
<context>
    <name>NoWorkForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Service temporarily unavailable</source>
        <translation>Serviço temporariamente indisponível</translation>
    </message>
</context>
<context>
    <name>NumberEditView</name>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>PaySearchForm</name>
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
        <source>Amount</source>
        <translation>Montante</translation>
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
        <source>State</source>
        <translation>Estado</translation>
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
<context>
    <name>PaySearchForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Payment search</source>
        <translation>Pesquisa de pagamentos</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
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
        <source>Print</source>
        <translation>Imprimir</translation>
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
        <source>Rejection Statistic</source>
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
</context>
<context>
    <name>PaySearchForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Payment search</source>
        <translation>Pesquisa de pagamentos</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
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
        <source>Print</source>
        <translation>Imprimir</translation>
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
        <source>Rejection Statistic</source>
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
</context>
<context>
    <name>StatisticOnUserTypeView</name>
    <message>
        <source>From customer</source>
        <translation>Do cliente</translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation>-&gt;</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>To customer</source>
        <translation>Ao cliente</translation>
    </message>
    <message>
        <source>From collectors</source>
        <translation>Dos recolhedores</translation>
    </message>
    <message>
        <source>To collectors</source>
        <translation>Aos recolhedores</translation>
    </message>
</context>
<context>
    <name>TotalStatisticView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Payment amount:</source>
        <translation>Montante dos pagamentos:</translation>
    </message>
    <message>
        <source>Payment commission:</source>
        <translation>Comissão:</translation>
    </message>
    <message>
        <source>From customers:</source>
        <translation>Dos clientes:</translation>
    </message>
    <message>
        <source>To customers:</source>
        <translation>Aos clientes:</translation>
    </message>
    <message>
        <source>From collectors:</source>
        <translation>Dos recolhedores:</translation>
    </message>
    <message>
        <source>To collectors:</source>
        <translation>Aos recolhedores:</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Current date:</source>
        <translation>Data atual:</translation>
    </message>
    <message>
        <source>Time: Terminal - </source>
        <translation>Hora: terminal - </translation>
    </message>
    <message>
        <source>Printer - </source>
        <translation>impressora - </translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russo</translation>
    </message>
    <message>
        <source>Rubles</source>
        <translation>Rublos</translation>
    </message>
    <message>
        <source>Rands</source>
        <translation>Rands</translation>
    </message>
    <message>
        <source>KZT</source>
        <translation>KZT</translation>
    </message>
    <message>
        <source>USD</source>
        <translation>USD</translation>
    </message>
    <message>
        <source>EUR</source>
        <translation>EUR</translation>
    </message>
    <message>
        <source>UAH</source>
        <translation>UAH</translation>
    </message>
    <message>
        <source>ZMK</source>
        <translation>ZMK</translation>
    </message>
    <message>
        <source>MZN</source>
        <translation>MZN</translation>
    </message>
    <message>
        <source>Select payment system logo</source>
        <translation>Escolha o logótipo do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.bmp)</source>
        <translation>Imagens (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Select private key file</source>
        <translation>Escolha o ficheiro da chave privada</translation>
    </message>
    <message>
        <source>Private key (*private.key)</source>
        <translation>Chave privada (*private.key)</translation>
    </message>
    <message>
        <source>Select public key file</source>
        <translation>Escolha o ficheiro da chave pública</translation>
    </message>
    <message>
        <source>Public key (*public.key)</source>
        <translation>Chave pública (*public.key)</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>A verificar...</translation>
    </message>
    <message>
        <source>Add inspector</source>
        <translation>Adicionar inspetor</translation>
    </message>
    <message>
        <source>Edit inspector</source>
        <translation>Editar inspetor</translation>
    </message>
    <message>
        <source>Delete inspector</source>
        <translation>Apagar inspetor</translation>
    </message>
    <message>
        <source>Are you sure you want to delete</source>
        <translation>Tem a certeza de que quer apagar</translation>
    </message>
    <message>
        <source>The inspector was not saved.</source>
        <translation>O inspetor não foi guardado.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moeda</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>Enable sounds</source>
        <translation>Ativar sons</translation>
    </message>
    <message>
        <source>Auto update software</source>
        <translation>Atualizar o software automaticamente</translation>
    </message>
    <message>
        <source>Print payment bar code on receipt</source>
        <translation>Imprimir o código de barras do pagamento no recibo</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Keyboard language</source>
        <translation>Idioma do teclado</translation>
    </message>
    <message>
        <source>Denominations</source>
        <translation>Denominações</translation>
    </message>
    <message>
        <source>Available denominations</source>
        <translation>Denominações aceites</translation>
    </message>
    <message>
        <source>TOP providers</source>
        <translation>Provedores principais</translation>
    </message>
    <message>
        <source>Automatically to sort favorite providers</source>
        <translation>Ordenar os provedores favoritos automaticamente</translation>
    </message>
    <message>
        <source>Custom to sort popular providers</source>
        <translation>Ordenar os provedores populares à mão</translation>
    </message>
    <message>
        <source>KKM</source>
        <translation>Impressora fiscal</translation>
    </message>
    <message>
        <source>Always print receipt</source>
        <translation>Imprimir sempre o recibo</translation>
    </message>
    <message>
        <source>Automatic create Z-report</source>
        <translation>Criar o relatório Z automaticamente</translation>
    </message>
    <message>
        <source>Time automatic create Z-report:</source>
        <translation>Hora do relatório Z automático:</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>* Time at the terminal is different from time to printer. Specify the time at the terminal when it is necessary to create a Z-report.</source>
        <translation>* A hora do terminal difere da hora da impressora. Indique a hora do terminal em que o relatório Z deve ser criado.</translation>
    </message>
    <message>
        <source>Current time:</source>
        <translation>Hora atual:</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Acesso</translation>
    </message>
    <message>
        <source>Admin unlock combination</source>
        <translation>Combinação de desbloqueio</translation>
    </message>
    <message>
        <source>Available inspectors</source>
        <translation>Inspetores</translation>
    </message>
    <message>
        <source>Is administrator</source>
        <translation>É administrador</translation>
    </message>
    <message>
        <source>Inspector name</source>
        <translation>Nome do inspetor</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Número de telefone</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>show</source>
        <translation>mostrar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Autorização</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Utilizador</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>ID do ponto</translation>
    </message>
    <message>
        <source>Payment system name</source>
        <translation>Nome do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Payment system logo</source>
        <translation>Logótipo do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Signature type</source>
        <translation>Tipo de assinatura</translation>
    </message>
    <message>
        <source>MD5 pass phrase</source>
        <translation>Frase-passe MD5</translation>
    </message>
    <message>
        <source>Capi private key</source>
        <translation>Chave privada</translation>
    </message>
    <message>
        <source>Capi public key</source>
        <translation>Chave pública</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Bill validator port</source>
        <translation>Porta do validador de notas</translation>
    </message>
    <message>
        <source>Coin acceptor port</source>
        <translation>Porta do moedeiro</translation>
    </message>
    <message>
        <source>Dispenser port</source>
        <translation>Porta do dispensador</translation>
    </message>
    <message>
        <source>Printer port</source>
        <translation>Porta da impressora</translation>
    </message>
    <message>
        <source>Printer port speed</source>
        <translation>Taxa da porta da impressora</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Watchdog port</source>
        <translation>Porta do watchdog</translation>
    </message>
    <message>
        <source>Modem port</source>
        <translation>Porta do modem</translation>
    </message>
    <message>
        <source>Bar scanner port</source>
        <translation>Porta do leitor de códigos</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispensador</translation>
    </message>
    <message>
        <source>Dispenser cassettes</source>
        <translation>Cassetes do dispensador</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Purgar</translation>
    </message>
    <message>
        <source>Test
dispense</source>
        <translation>Teste de
dispensa</translation>
    </message>
    <message>
        <source>Dispense
 1 banknote</source>
        <translation>Dispensar
 1 nota</translation>
    </message>
    <message>
        <source>Set
nominal</source>
        <translation>Definir
valor</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validador de notas</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Printer paper width</source>
        <translation>Largura do papel</translation>
    </message>
    <message>
        <source>Number of large characters per line</source>
        <translation>Carateres grandes por linha</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinido</translation>
    </message>
    <message>
        <source>Number of small characters per line</source>
        <translation>Carateres pequenos por linha</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Definições próprias</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Outros</translation>
    </message>
    <message>
        <source>Bar scanner always on</source>
        <translation>Leitor de códigos sempre ligado</translation>
    </message>
    <message>
        <source>Auto search devices</source>
        <translation>Procurar dispositivos automaticamente</translation>
    </message>
    <message>
        <source>Search devices on LPT ports</source>
        <translation>Procurar dispositivos nas portas LPT</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Registo de depuração</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>Bill validator plugin</source>
        <translation>Plug-in do validador de notas</translation>
    </message>
    <message>
        <source>Coin acceptor plugin</source>
        <translation>Plug-in do moedeiro</translation>
    </message>
    <message>
        <source>Dispenser plugin</source>
        <translation>Plug-in do dispensador</translation>
    </message>
    <message>
        <source>Modem plugin</source>
        <translation>Plug-in do modem</translation>
    </message>
    <message>
        <source>Printer plugin</source>
        <translation>Plug-in da impressora</translation>
    </message>
    <message>
        <source>Watchdog plugin</source>
        <translation>Plug-in do watchdog</translation>
    </message>
    <message>
        <source>Bar scanner plugin</source>
        <translation>Plug-in do leitor de códigos</translation>
    </message>
    <message>
        <source>SplashScreen plugin</source>
        <translation>Plug-in do ecrã inicial</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Ligação</translation>
    </message>
    <message>
        <source>Use modem connection</source>
        <translation>Usar a ligação por modem</translation>
    </message>
    <message>
        <source>Modem login</source>
        <translation>Utilizador do modem</translation>
    </message>
    <message>
        <source>Modem password</source>
        <translation>Senha do modem</translation>
    </message>
    <message>
        <source>Modem phone number</source>
        <translation>Número do modem</translation>
    </message>
    <message>
        <source>Modem init string</source>
        <translation>Inicialização do modem</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Verificar a ligação</translation>
    </message>
    <message>
        <source>* The settings will take effect only after restarting the program</source>
        <translation>* As definições só produzem efeito depois de reiniciar o programa</translation>
    </message>
    <message>
        <source>Use proxy connection</source>
        <translation>Usar proxy</translation>
    </message>
    <message>
        <source>Proxy host</source>
        <translation>Servidor proxy</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Porta do proxy</translation>
    </message>
    <message>
        <source>Proxy login</source>
        <translation>Utilizador do proxy</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Senha do proxy</translation>
    </message>
    <message>
        <source>Custom connection name</source>
        <translation>Nome da ligação</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Caminhos</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Caminho da base de dados</translation>
    </message>
    <message>
        <source>Log path</source>
        <translation>Caminho dos registos</translation>
    </message>
    <message>
        <source>Advert path</source>
        <translation>Caminho da publicidade</translation>
    </message>
    <message>
        <source>Advert in second screen path</source>
        <translation>Publicidade do segundo ecrã</translation>
    </message>
    <message>
        <source>Updater URL</source>
        <translation>URL do atualizador</translation>
    </message>
    <message>
        <source>Updater information file name</source>
        <translation>Ficheiro de informação do atualizador</translation>
    </message>
    <message>
        <source>Monitoring URL</source>
        <translation>URL da monitorização</translation>
    </message>
    <message>
        <source>Gate URLs</source>
        <translation>URLs do gateway</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Editar ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Manager phone</source>
        <translation>Telefone do gestor</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Morada do escritório</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Informação do agente</translation>
    </message>
    <message>
        <source>On screen info</source>
        <translation>Informação no ecrã</translation>
    </message>
    <message>
        <source>Feedback Email</source>
        <translation>Email de contacto</translation>
    </message>
    <message>
        <source>Dealer VAT number</source>
        <translation>NIF do agente</translation>
    </message>
    <message>
        <source>Point address</source>
        <translation>Morada do ponto</translation>
    </message>
    <message>
        <source>Tax Payers Identification Number</source>
        <translation>Número de identificação fiscal</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>SettingsForm15</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moeda</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>Enable sounds</source>
        <translation>Ativar sons</translation>
    </message>
    <message>
        <source>Auto update software</source>
        <translation>Atualizar o software automaticamente</translation>
    </message>
    <message>
        <source>Print payment bar code on receipt</source>
        <translation>Imprimir o código de barras do pagamento no recibo</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Keyboard language</source>
        <translation>Idioma do teclado</translation>
    </message>
    <message>
        <source>Denominations</source>
        <translation>Denominações</translation>
    </message>
    <message>
        <source>Available denominations</source>
        <translation>Denominações aceites</translation>
    </message>
    <message>
        <source>TOP providers</source>
        <translation>Provedores principais</translation>
    </message>
    <message>
        <source>Automatically to sort favorite providers</source>
        <translation>Ordenar os provedores favoritos automaticamente</translation>
    </message>
    <message>
        <source>Custom to sort popular providers</source>
        <translation>Ordenar os provedores populares à mão</translation>
    </message>
    <message>
        <source>KKM</source>
        <translation>Impressora fiscal</translation>
    </message>
    <message>
        <source>Always print receipt</source>
        <translation>Imprimir sempre o recibo</translation>
    </message>
    <message>
        <source>Automatic create Z-report</source>
        <translation>Criar o relatório Z automaticamente</translation>
    </message>
    <message>
        <source>Time automatic create Z-report:</source>
        <translation>Hora do relatório Z automático:</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>* Time at the terminal is different from time to printer. Specify the time at the terminal when it is necessary to create a Z-report.</source>
        <translation>* A hora do terminal difere da hora da impressora. Indique a hora do terminal em que o relatório Z deve ser criado.</translation>
    </message>
    <message>
        <source>Current time:</source>
        <translation>Hora atual:</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Acesso</translation>
    </message>
    <message>
        <source>Admin unlock combination</source>
        <translation>Combinação de desbloqueio</translation>
    </message>
    <message>
        <source>Available inspectors</source>
        <translation>Inspetores</translation>
    </message>
    <message>
        <source>Add inspector</source>
        <translation>Adicionar inspetor</translation>
    </message>
    <message>
        <source>Edit inspector</source>
        <translation>Editar inspetor</translation>
    </message>
    <message>
        <source>Delete inspector</source>
        <translation>Apagar inspetor</translation>
    </message>
    <message>
        <source>Is administrator</source>
        <translation>É administrador</translation>
    </message>
    <message>
        <source>Inspector name</source>
        <translation>Nome do inspetor</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Número de telefone</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>show</source>
        <translation>mostrar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Autorização</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Utilizador</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>ID do ponto</translation>
    </message>
    <message>
        <source>Payment system name</source>
        <translation>Nome do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Payment system logo</source>
        <translation>Logótipo do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Signature type</source>
        <translation>Tipo de assinatura</translation>
    </message>
    <message>
        <source>MD5 pass phrase</source>
        <translation>Frase-passe MD5</translation>
    </message>
    <message>
        <source>Capi private key</source>
        <translation>Chave privada</translation>
    </message>
    <message>
        <source>Capi public key</source>
        <translation>Chave pública</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Bill validator port</source>
        <translation>Porta do validador de notas</translation>
    </message>
    <message>
        <source>Coin acceptor port</source>
        <translation>Porta do moedeiro</translation>
    </message>
    <message>
        <source>Dispenser port</source>
        <translation>Porta do dispensador</translation>
    </message>
    <message>
        <source>Printer port</source>
        <translation>Porta da impressora</translation>
    </message>
    <message>
        <source>Printer port speed</source>
        <translation>Taxa da porta da impressora</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Watchdog port</source>
        <translation>Porta do watchdog</translation>
    </message>
    <message>
        <source>Modem port</source>
        <translation>Porta do modem</translation>
    </message>
    <message>
        <source>Bar scanner port</source>
        <translation>Porta do leitor de códigos</translation>
    </message>
    <message>
        <source>Bar scanner always on</source>
        <translation>Leitor de códigos sempre ligado</translation>
    </message>
    <message>
        <source>Auto search devices</source>
        <translation>Procurar dispositivos automaticamente</translation>
    </message>
    <message>
        <source>Search devices on LPT ports</source>
        <translation>Procurar dispositivos nas portas LPT</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Registo de depuração</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispensador</translation>
    </message>
    <message>
        <source>Dispenser cassettes</source>
        <translation>Cassetes do dispensador</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Purgar</translation>
    </message>
    <message>
        <source>Dispense
1 banknote</source>
        <translation>Dispensar
1 nota</translation>
    </message>
    <message>
        <source>Test
dispense</source>
        <translation>Teste de
dispensa</translation>
    </message>
    <message>
        <source>Set
 nominal</source>
        <translation>Definir
 valor</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validador de notas</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Printer paper width</source>
        <translation>Largura do papel</translation>
    </message>
    <message>
        <source>Number of large characters per line</source>
        <translation>Carateres grandes por linha</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinido</translation>
    </message>
    <message>
        <source>Number of small characters per line</source>
        <translation>Carateres pequenos por linha</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Definições próprias</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>Bill validator plugin</source>
        <translation>Plug-in do validador de notas</translation>
    </message>
    <message>
        <source>Coin acceptor plugin</source>
        <translation>Plug-in do moedeiro</translation>
    </message>
    <message>
        <source>Dispenser plugin</source>
        <translation>Plug-in do dispensador</translation>
    </message>
    <message>
        <source>Modem plugin</source>
        <translation>Plug-in do modem</translation>
    </message>
    <message>
        <source>Printer plugin</source>
        <translation>Plug-in da impressora</translation>
    </message>
    <message>
        <source>Watchdog plugin</source>
        <translation>Plug-in do watchdog</translation>
    </message>
    <message>
        <source>Bar scanner plugin</source>
        <translation>Plug-in do leitor de códigos</translation>
    </message>
    <message>
        <source>SplashScreen plugin</source>
        <translation>Plug-in do ecrã inicial</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Ligação</translation>
    </message>
    <message>
        <source>Use modem connection</source>
        <translation>Usar a ligação por modem</translation>
    </message>
    <message>
        <source>Modem login</source>
        <translation>Utilizador do modem</translation>
    </message>
    <message>
        <source>Modem password</source>
        <translation>Senha do modem</translation>
    </message>
    <message>
        <source>Modem phone number</source>
        <translation>Número do modem</translation>
    </message>
    <message>
        <source>Modem init string</source>
        <translation>Inicialização do modem</translation>
    </message>
    <message>
        <source>Use proxy connection</source>
        <translation>Usar proxy</translation>
    </message>
    <message>
        <source>Proxy host</source>
        <translation>Servidor proxy</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Porta do proxy</translation>
    </message>
    <message>
        <source>Proxy login</source>
        <translation>Utilizador do proxy</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Senha do proxy</translation>
    </message>
    <message>
        <source>Custom connection name</source>
        <translation>Nome da ligação</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Verificar a ligação</translation>
    </message>
    <message>
        <source>* The settings will take effect only after restarting the program</source>
        <translation>* As definições só produzem efeito depois de reiniciar o programa</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Caminhos</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Caminho da base de dados</translation>
    </message>
    <message>
        <source>Log path</source>
        <translation>Caminho dos registos</translation>
    </message>
    <message>
        <source>Advert path</source>
        <translation>Caminho da publicidade</translation>
    </message>
    <message>
        <source>Advert in second screen path</source>
        <translation>Publicidade do segundo ecrã</translation>
    </message>
    <message>
        <source>Updater URL</source>
        <translation>URL do atualizador</translation>
    </message>
    <message>
        <source>Updater information file name</source>
        <translation>Ficheiro de informação do atualizador</translation>
    </message>
    <message>
        <source>Monitoring URL</source>
        <translation>URL da monitorização</translation>
    </message>
    <message>
        <source>Gate URLs</source>
        <translation>URLs do gateway</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Editar ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Manager phone</source>
        <translation>Telefone do gestor</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Morada do escritório</translation>
    </message>
    <message>
        <source>Dealer VAT number</source>
        <translation>NIF do agente</translation>
    </message>
    <message>
        <source>Point address</source>
        <translation>Morada do ponto</translation>
    </message>
    <message>
        <source>Tax Payers Identification Number</source>
        <translation>Número de identificação fiscal</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Informação do agente</translation>
    </message>
    <message>
        <source>On screen info</source>
        <translation>Informação no ecrã</translation>
    </message>
    <message>
        <source>Feedback Email</source>
        <translation>Email de contacto</translation>
    </message>
</context>
<context>
    <name>SettingsForm17</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moeda</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>Enable sounds</source>
        <translation>Ativar sons</translation>
    </message>
    <message>
        <source>Auto update software</source>
        <translation>Atualizar o software automaticamente</translation>
    </message>
    <message>
        <source>Print payment bar code on receipt</source>
        <translation>Imprimir o código de barras do pagamento no recibo</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Keyboard language</source>
        <translation>Idioma do teclado</translation>
    </message>
    <message>
        <source>Denominations</source>
        <translation>Denominações</translation>
    </message>
    <message>
        <source>Available denominations</source>
        <translation>Denominações aceites</translation>
    </message>
    <message>
        <source>TOP providers</source>
        <translation>Provedores principais</translation>
    </message>
    <message>
        <source>Automatically to sort favorite providers</source>
        <translation>Ordenar os provedores favoritos automaticamente</translation>
    </message>
    <message>
        <source>Custom to sort popular providers</source>
        <translation>Ordenar os provedores populares à mão</translation>
    </message>
    <message>
        <source>KKM</source>
        <translation>Impressora fiscal</translation>
    </message>
    <message>
        <source>Always print receipt</source>
        <translation>Imprimir sempre o recibo</translation>
    </message>
    <message>
        <source>Automatic create Z-report</source>
        <translation>Criar o relatório Z automaticamente</translation>
    </message>
    <message>
        <source>Time automatic create Z-report:</source>
        <translation>Hora do relatório Z automático:</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>* Time at the terminal is different from time to printer. Specify the time at the terminal when it is necessary to create a Z-report.</source>
        <translation>* A hora do terminal difere da hora da impressora. Indique a hora do terminal em que o relatório Z deve ser criado.</translation>
    </message>
    <message>
        <source>Current time:</source>
        <translation>Hora atual:</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Acesso</translation>
    </message>
    <message>
        <source>Admin unlock combination</source>
        <translation>Combinação de desbloqueio</translation>
    </message>
    <message>
        <source>Available inspectors</source>
        <translation>Inspetores</translation>
    </message>
    <message>
        <source>Add inspector</source>
        <translation>Adicionar inspetor</translation>
    </message>
    <message>
        <source>Edit inspector</source>
        <translation>Editar inspetor</translation>
    </message>
    <message>
        <source>Delete inspector</source>
        <translation>Apagar inspetor</translation>
    </message>
    <message>
        <source>Is administrator</source>
        <translation>É administrador</translation>
    </message>
    <message>
        <source>Inspector name</source>
        <translation>Nome do inspetor</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Número de telefone</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>show</source>
        <translation>mostrar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Autorização</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Utilizador</translation>
    </message>
    <message>
        <source>Point ID</source>
        <translation>ID do ponto</translation>
    </message>
    <message>
        <source>Payment system name</source>
        <translation>Nome do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Payment system logo</source>
        <translation>Logótipo do sistema de pagamentos</translation>
    </message>
    <message>
        <source>Signature type</source>
        <translation>Tipo de assinatura</translation>
    </message>
    <message>
        <source>MD5 pass phrase</source>
        <translation>Frase-passe MD5</translation>
    </message>
    <message>
        <source>Capi private key</source>
        <translation>Chave privada</translation>
    </message>
    <message>
        <source>Capi public key</source>
        <translation>Chave pública</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Bill validator port</source>
        <translation>Porta do validador de notas</translation>
    </message>
    <message>
        <source>Coin acceptor port</source>
        <translation>Porta do moedeiro</translation>
    </message>
    <message>
        <source>Dispenser port</source>
        <translation>Porta do dispensador</translation>
    </message>
    <message>
        <source>Printer port</source>
        <translation>Porta da impressora</translation>
    </message>
    <message>
        <source>Printer port speed</source>
        <translation>Taxa da porta da impressora</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Watchdog port</source>
        <translation>Porta do watchdog</translation>
    </message>
    <message>
        <source>Modem port</source>
        <translation>Porta do modem</translation>
    </message>
    <message>
        <source>Bar scanner port</source>
        <translation>Porta do leitor de códigos</translation>
    </message>
    <message>
        <source>Bar scanner always on</source>
        <translation>Leitor de códigos sempre ligado</translation>
    </message>
    <message>
        <source>Auto search devices</source>
        <translation>Procurar dispositivos automaticamente</translation>
    </message>
    <message>
        <source>Search devices on LPT ports</source>
        <translation>Procurar dispositivos nas portas LPT</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Registo de depuração</translation>
    </message>
    <message>
        <source>Dispenser</source>
        <translation>Dispensador</translation>
    </message>
    <message>
        <source>Dispenser cassettes</source>
        <translation>Cassetes do dispensador</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Purgar</translation>
    </message>
    <message>
        <source>Dispense
1 banknote</source>
        <translation>Dispensar
1 nota</translation>
    </message>
    <message>
        <source>Test
dispense</source>
        <translation>Teste de
dispensa</translation>
    </message>
    <message>
        <source>Set
 nominal</source>
        <translation>Definir
 valor</translation>
    </message>
    <message>
        <source>Bill validator</source>
        <translation>Validador de notas</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Printer paper width</source>
        <translation>Largura do papel</translation>
    </message>
    <message>
        <source>Number of large characters per line</source>
        <translation>Carateres grandes por linha</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinido</translation>
    </message>
    <message>
        <source>Number of small characters per line</source>
        <translation>Carateres pequenos por linha</translation>
    </message>
    <message>
        <source>Custom settings</source>
        <translation>Definições próprias</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>Bill validator plugin</source>
        <translation>Plug-in do validador de notas</translation>
    </message>
    <message>
        <source>Coin acceptor plugin</source>
        <translation>Plug-in do moedeiro</translation>
    </message>
    <message>
        <source>Dispenser plugin</source>
        <translation>Plug-in do dispensador</translation>
    </message>
    <message>
        <source>Modem plugin</source>
        <translation>Plug-in do modem</translation>
    </message>
    <message>
        <source>Printer plugin</source>
        <translation>Plug-in da impressora</translation>
    </message>
    <message>
        <source>Watchdog plugin</source>
        <translation>Plug-in do watchdog</translation>
    </message>
    <message>
        <source>Bar scanner plugin</source>
        <translation>Plug-in do leitor de códigos</translation>
    </message>
    <message>
        <source>SplashScreen plugin</source>
        <translation>Plug-in do ecrã inicial</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Ligação</translation>
    </message>
    <message>
        <source>Use modem connection</source>
        <translation>Usar a ligação por modem</translation>
    </message>
    <message>
        <source>Modem login</source>
        <translation>Utilizador do modem</translation>
    </message>
    <message>
        <source>Modem password</source>
        <translation>Senha do modem</translation>
    </message>
    <message>
        <source>Modem phone number</source>
        <translation>Número do modem</translation>
    </message>
    <message>
        <source>Modem init string</source>
        <translation>Inicialização do modem</translation>
    </message>
    <message>
        <source>Use proxy connection</source>
        <translation>Usar proxy</translation>
    </message>
    <message>
        <source>Proxy host</source>
        <translation>Servidor proxy</translation>
    </message>
    <message>
        <source>Proxy port</source>
        <translation>Porta do proxy</translation>
    </message>
    <message>
        <source>Proxy login</source>
        <translation>Utilizador do proxy</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Senha do proxy</translation>
    </message>
    <message>
        <source>Custom connection name</source>
        <translation>Nome da ligação</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Verificar a ligação</translation>
    </message>
    <message>
        <source>* The settings will take effect only after restarting the program</source>
        <translation>* As definições só produzem efeito depois de reiniciar o programa</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Caminhos</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Caminho da base de dados</translation>
    </message>
    <message>
        <source>Log path</source>
        <translation>Caminho dos registos</translation>
    </message>
    <message>
        <source>Advert path</source>
        <translation>Caminho da publicidade</translation>
    </message>
    <message>
        <source>Advert in second screen path</source>
        <translation>Publicidade do segundo ecrã</translation>
    </message>
    <message>
        <source>Updater URL</source>
        <translation>URL do atualizador</translation>
    </message>
    <message>
        <source>Updater information file name</source>
        <translation>Ficheiro de informação do atualizador</translation>
    </message>
    <message>
        <source>Monitoring URL</source>
        <translation>URL da monitorização</translation>
    </message>
    <message>
        <source>Gate URLs</source>
        <translation>URLs do gateway</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Editar ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Manager phone</source>
        <translation>Telefone do gestor</translation>
    </message>
    <message>
        <source>Office address</source>
        <translation>Morada do escritório</translation>
    </message>
    <message>
        <source>Dealer VAT number</source>
        <translation>NIF do agente</translation>
    </message>
    <message>
        <source>Point address</source>
        <translation>Morada do ponto</translation>
    </message>
    <message>
        <source>Tax Payers Identification Number</source>
        <translation>Número de identificação fiscal</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Informação do agente</translation>
    </message>
    <message>
        <source>On screen info</source>
        <translation>Informação no ecrã</translation>
    </message>
    <message>
        <source>Feedback Email</source>
        <translation>Email de contacto</translation>
    </message>
</context>
<context>
    <name>WgtTarvik</name>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select "Pay".</source>
        <translation>Insira as notas uma a uma. Aguarde até que o valor seja exibido. Em seguida, selecione "Pagar".</translation>
    </message>
    <message>
        <source>Inserted amount:</source>
        <translation>Montante inserido:</translation>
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
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
    <message>
        <source>Test bill</source>
        <translation>Nota de teste</translation>
    </message>
    <message>
        <source>Pay &gt;</source>
        <translation>Pagar &gt;</translation>
    </message>
    <message>
        <source>Provider name</source>
        <translation>Fornecedor</translation>
    </message>
</context>
<context>
    <name>AdminPassForm</name>
    <message>
        <source>Enter admin or encashment password</source>
        <translation>Digite a senha de administrador ou de cobrança</translation>
    </message>
    <message>
        <source>Wrong passwords: logins locked until %1</source>
        <translation>Senhas erradas: acesso bloqueado até %1</translation>
    </message>
</context>
<context>
    <name>WgtProgress</name>
    <message>
        <source>&lt; Cancel</source>
        <translation>&lt; Cancelar</translation>
    </message>
    <message>
        <source>Please, wait</source>
        <translation>Por favor, aguarde</translation>
    </message>
</context>
<context>
    <name>WgtQuestion</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>A seguir</translation>
    </message>
    <message>
        <source>Insert notes individually. Wait until the amount is displayed. Then select &quot;Pay&quot;.</source>
        <translation>Agora insira as notas separadamente. Aguarde até que o valor seja exibido na tela. Em seguida, selecione &quot;Pagar&quot;.</translation>
    </message>
</context>
<context>
    <name>WgtComplete</name>
    <message>
        <source>Thank you</source>
        <translation>Obrigado</translation>
    </message>
    <message>
        <source>WARNING! The receipt is your only confirmation
of payment. Please keep your receipt</source>
        <translation>AVISO! O recibo é a sua única confirmação
do pagamento. Guarde o seu recibo, por favor</translation>
    </message>
    <message>
        <source> Main menu</source>
        <translation> Menu principal</translation>
    </message>
</context>
<context>
    <name>WgtCashout</name>
    <message>
        <source>We are dispensing</source>
        <translation>Estamos a dispensar</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>A seguir &gt;</translation>
    </message>
</context>
<context>
    <name>WgtChangeProvider</name>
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
        <source>&lt; Back</source>
        <translation>&lt; Voltar</translation>
    </message>
</context>
<context>
    <name>NoWorkForm</name>
    <message>
        <source>Service temporarily unavailable</source>
        <comment>showcase</comment>
        <translation>Serviço temporariamente indisponível</translation>
    </message>
    <message>
        <source>version</source>
        <comment>showcase</comment>
        <translation>versão</translation>
    </message>
    <message>
        <source>The owner of the terminal</source>
        <comment>showcase</comment>
        <translation>O Proprietario do terminal</translation>
    </message>
    <message>
        <source>INN</source>
        <comment>showcase</comment>
        <translation>INN</translation>
    </message>
    <message>
        <source>TPIN</source>
        <comment>showcase</comment>
        <translation>TPIN</translation>
    </message>
    <message>
        <source>Office address</source>
        <comment>showcase</comment>
        <translation>Endereço do escritório</translation>
    </message>
    <message>
        <source>Point number</source>
        <comment>showcase</comment>
        <translation>Número de ponto</translation>
    </message>
    <message>
        <source>Support phone</source>
        <comment>showcase</comment>
        <translation>Telefone para apoio</translation>
    </message>
</context>
<context>
    <name>FieldCaption</name>
    <message>
        <source>Phone number</source>
        <translation>Número de telefone</translation>
    </message>
    <message>
        <source>Token number</source>
        <translation>Número do token</translation>
    </message>
</context>
</TS>