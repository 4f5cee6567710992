<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>InternetWatcher</name>
    <message>
        <source>Internet w/o custom connection</source>
        <translation>Internet sem conexão própria</translation>
    </message>
    <message>
        <source>Using custom connection %1</source>
        <translation>Usando a conexão %1</translation>
    </message>
    <message>
        <source>Using GPRS modem to connect</source>
        <translation>Conectando pelo modem GPRS</translation>
    </message>
    <message>
        <source>Tuning APN for %1</source>
        <translation>Configurando o APN para %1</translation>
    </message>
    <message>
        <source>Can&apos;t find information of mobile operator %1.</source>
        <translation>Não há dados da operadora móvel %1.</translation>
    </message>
    <message>
        <source>Trying connect to GPRS</source>
        <translation>Conectando ao GPRS</translation>
    </message>
</context>
<context>
    <name>QCommandExecuter</name>
    <message>
        <source>Creating CmdWrkInterface</source>
        <translation>Criando CmdWrkInterface</translation>
    </message>
    <message>
        <source>Creating CmdSettings</source>
        <translation>Criando CmdSettings</translation>
    </message>
    <message>
        <source>Creating CmdRegistry</source>
        <translation>Criando CmdRegistry</translation>
    </message>
    <message>
        <source>Creating CmdService</source>
        <translation>Criando CmdService</translation>
    </message>
    <message>
        <source>Creating CmdProcess</source>
        <translation>Criando CmdProcess</translation>
    </message>
    <message>
        <source>Creating CmdWatch</source>
        <translation>Criando CmdWatch</translation>
    </message>
    <message>
        <source>Creating CmdScreenShot</source>
        <translation>Criando CmdScreenShot</translation>
    </message>
</context>
<context>
    <name>QNightlyWork</name>
    <message>
        <source>send reboot signal</source>
        <translation>sinal de reinicialização enviado</translation>
    </message>
    <message>
        <source>monitorOff command send</source>
        <translation>comando monitorOff enviado</translation>
    </message>
    <message>
        <source>monitorOn command send</source>
        <translation>comando monitorOn enviado</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Splashscren, TransferConfig, UpdateDb, Portprobe will not work, because %1 is/are running</source>
        <translation>Splashscren, TransferConfig, UpdateDb, Portprobe não vai funcionar, porque%1 é/está executando</translation>
    </message>
    <message>
        <source>Skip update databases (no found rule)</source>
        <translation>Ignorar bases de dados de actualização (regra não encontrada)</translation>
    </message>
    <message>
        <source>not exists, no transfer needed</source>
        <translation>não existe, nenhuma transferência necessária</translation>
    </message>
</context>
<context>
    <name>QPMThread</name>
    <message>
        <source>Start Monitoring</source>
        <translation>Iniciar Monitoramento</translation>
    </message>
    <message>
        <source>Start Gate</source>
        <translation>Iniciar canal</translation>
    </message>
    <message>
        <source>Start Interface</source>
        <translation>Iniciar Interface</translation>
    </message>
    <message>
        <source>Update database</source>
        <translation>Actualização da Base de dados</translation>
    </message>
    <message>
        <source>Start device detector</source>
        <translation>Iniciar detector de dispositivo</translation>
    </message>
    <message>
        <source>Load plugins</source>
        <translation>plugins de carga</translation>
    </message>
    <message>
        <source>Connect with internet</source>
        <translation>Conecte à Internet</translation>
    </message>
    <message>
        <source>Process Manager</source>
        <translation>Gestão de Processo</translation>
    </message>
    <message>
        <source>Error loading database plugin. Exit from programm</source>
        <translation>Erro ao carregar o plugin do banco de dados. Sair do programa</translation>
    </message>
    <message>
        <source>Loading db plugin complite</source>
        <translation>Carregando db plug-in completo</translation>
    </message>
    <message>
        <source>Loading modem plugin complite</source>
        <translation>Carregando modem plug-in completo</translation>
    </message>
    <message>
        <source>Error loading modem plugin</source>
        <translation>Erro plug-in de carregamento modem</translation>
    </message>
    <message>
        <source>Loading watchdog plugin complite</source>
        <translation>Carregando watchdog plug-in completo</translation>
    </message>
    <message>
        <source>Error loading watchdog plugin</source>
        <translation>Erro plug-in de carregamento watchdog</translation>
    </message>
    <message>
        <source>Error connect to database. Exit from programm</source>
        <translation>Erro ligar a base de dados. Sair do programa</translation>
    </message>
    <message>
        <source>db connection succesfull</source>
        <translation>Conectando-se ao banco de dados foi bem-sucedida</translation>
    </message>
    <message>
        <source>Error truncate table CommandQueue.</source>
        <translation>Erro truncar tabela CommandQueue.</translation>
    </message>
    <message>
        <source>Warning! The terminal time is broken.</source>
        <translation>Aviso. O tempo de uso do terminal expirou.</translation>
    </message>
    <message>
        <source>GPRS is not used</source>
        <translation>GPRS não está em uso</translation>
    </message>
    <message>
        <source>Creating QCommandExecuter</source>
        <translation>Сriando QCommandExecuter</translation>
    </message>
    <message>
        <source>Using GPRS</source>
        <translation>Utilização de GPRS</translation>
    </message>
</context>
<context>
    <name>SchemaUpdater</name>
    <message>
        <source>Start update databases structure</source>
        <translation>Início da actualização da estrutura das bases de dados</translation>
    </message>
    <message>
        <source>Update databases structure complete</source>
        <translation>Actualização da estrutura das bases de dados completa</translation>
    </message>
    <message>
        <source>Start update db &apos;%1&apos; from v%2 to v%3</source>
        <translation>Início da actualização da db &apos;%1&apos; de v%2 para v%3</translation>
    </message>
    <message>
        <source>Update db &apos;%1&apos; complete</source>
        <translation>Actualização da db &apos;%1&apos; completa</translation>
    </message>
    <message>
        <source>Update db &apos;%1&apos; failed</source>
        <translation>Falha na actualização da db &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>TransferData</name>
    <message>
        <source>Started backup db &apos;%1&apos; v%2</source>
        <translation>Iniciada a copia de segurança da db &apos;%1&apos; v%2</translation>
    </message>
    <message>
        <source>Backup db &apos;%1&apos; v%2 complete</source>
        <translation>Copia de segurança da db &apos;%1&apos; v%2 completa</translation>
    </message>
    <message>
        <source>Start restore db &apos;%1&apos;</source>
        <translation>Início da recuperação da db &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Error restore db &apos;%1&apos;: db file can not open</source>
        <translation>Erro na recuperação da db &apos;%1&apos;: o ficheiro da db não abre</translation>
    </message>
    <message>
        <source>Restore db &apos;%1&apos; v%2 complete</source>
        <translation>Recuperação da db &apos;%1&apos; v%2 completa</translation>
    </message>
    <message>
        <source>&apos; compressed to &apos;</source>
        <translation>&apos; comprimida em &apos;</translation>
    </message>
    <message>
        <source>&apos; don`t compressed to &apos;</source>
        <translation>&apos; não comprimida em &apos;</translation>
    </message>
</context>
</TS>
