<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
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
        <source>Start update db '%1' from v%2 to v%3</source>
        <translation>Início da actualização da db '%1' de v%2 para v%3</translation>
    </message>
    <message>
        <source>Update db '%1' complete</source>
        <translation>Actualização da db '%1' completa</translation>
    </message>
    <message>
        <source>Update db '%1' failed</source>
        <translation>Falha na actualização da db '%1'</translation>
    </message>
</context>
<context>
    <name>TransferData</name>
    <message>
        <source>Started backup db '%1' v%2</source>
        <translation>Iniciada a copia de segurança da db '%1' v%2</translation>
    </message>
    <message>
        <source>Backup db '%1' v%2 complete</source>
        <translation>Copia de segurança da db '%1' v%2 completa</translation>
    </message>
    <message>
        <source>Start restore db '%1'</source>
        <translation>Início da recuperação da db '%1'</translation>
    </message>
    <message>
        <source>Error restore db '%1': db file can not open</source>
        <translation>Erro na recuperação da db '%1': o ficheiro da db não abre</translation>
    </message>
    <message>
        <source>Restore db '%1' v%2 complete</source>
        <translation>Recuperação da db '%1' v%2 completa</translation>
    </message>
    <message>
        <source>' compressed to '</source>
        <translation>' comprimida em '</translation>
    </message>
    <message>
        <source>' don`t compressed to '</source>
        <translation>' não comprimida em '</translation>
    </message>
</context>
</TS>
