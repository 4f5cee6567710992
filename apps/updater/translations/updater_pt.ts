<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>UpdateManager</name>
    <message>
        <source>Service is ready to work.</source>
        <translation>O serviço está pronto para funcionar.</translation>
    </message>
    <message>
        <source>Start load description file - %1 (attempt %2/%3)</source>
        <translation>Início do carregamento do ficheiro de descrição - %1 (tentativa %2/%3)</translation>
    </message>
    <message>
        <source>Loading description files failed. Waiting for next command.</source>
        <translation>O carregamento dos ficheiros de descrição falhou. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Loading description files complite. Waiting for next command.</source>
        <translation>Carregamento dos ficheiros de descrição concluído. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Loading files. %1% complite (%2/%3)</source>
        <translation>A carregar ficheiros. %1% concluído (%2/%3)</translation>
    </message>
    <message>
        <source>Loading files complite. Waiting for next command.</source>
        <translation>Carregamento dos ficheiros concluído. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Update files complite. Waiting for next command.</source>
        <translation>Atualização dos ficheiros concluída. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Files not replaced for lack of space. Waiting for next command.</source>
        <translation>Ficheiros não substituídos por falta de espaço. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Start update process</source>
        <translation>Início do processo de atualização</translation>
    </message>
    <message>
        <source>Start backup files</source>
        <translation>Início da cópia de segurança dos ficheiros</translation>
    </message>
    <message>
        <source>Backing up existing files</source>
        <translation>Cópia de segurança dos ficheiros existentes</translation>
    </message>
    <message>
        <source>Backup file &quot;%1&quot; to file &quot;%2&quot;</source>
        <translation>Cópia de segurança do ficheiro &quot;%1&quot; para o ficheiro &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Backup files complite</source>
        <translation>Cópia de segurança dos ficheiros concluída</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; stopped</source>
        <translation>Programa &quot;%1&quot; parado</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; started</source>
        <translation>Programa &quot;%1&quot; iniciado</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; is not stopped yet</source>
        <translation>Programa &quot;%1&quot; ainda não parado</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; is not started yet</source>
        <translation>Programa &quot;%1&quot; ainda não iniciado</translation>
    </message>
    <message>
        <source>the backup copy could not be put in its folder</source>
        <translation>não foi possível colocar a cópia de segurança na sua pasta</translation>
    </message>
    <message>
        <source>Start operation with program before update</source>
        <translation>Início das ações com os programas antes da atualização</translation>
    </message>
    <message>
        <source>Actions with the programs before upgrade files.</source>
        <translation>Ações com os programas antes da atualização dos ficheiros.</translation>
    </message>
    <message>
        <source>Waiting for stop programs to update files.</source>
        <translation>À espera da paragem dos programas para atualizar os ficheiros.</translation>
    </message>
    <message>
        <source>All operation with program before update complite</source>
        <translation>Todas as ações com os programas antes da atualização concluídas</translation>
    </message>
    <message>
        <source>Copy new files and rewrite old files</source>
        <translation>Cópia dos ficheiros novos e substituição dos antigos</translation>
    </message>
    <message>
        <source>Rewrite </source>
        <translation>Substituição </translation>
    </message>
    <message>
        <source>Create </source>
        <translation>Criação </translation>
    </message>
    <message>
        <source>file &quot;%1&quot; %2</source>
        <translation>do ficheiro &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>is Ok</source>
        <translation>feita</translation>
    </message>
    <message>
        <source>no make</source>
        <translation>não feita</translation>
    </message>
    <message>
        <source>Files not replaced: %1</source>
        <translation>Ficheiros não substituídos: %1</translation>
    </message>
    <message>
        <source>the backup of the files is not whole</source>
        <translation>a cópia de segurança dos ficheiros não está completa</translation>
    </message>
    <message>
        <source>Copy new files complite</source>
        <translation>Cópia dos ficheiros novos concluída</translation>
    </message>
    <message>
        <source>Start operation with program after update</source>
        <translation>Início das ações com os programas depois da atualização</translation>
    </message>
    <message>
        <source>Actions with the programs after upgrade files.</source>
        <translation>Ações com os programas depois da atualização dos ficheiros.</translation>
    </message>
    <message>
        <source>Waiting for run programs after update files.</source>
        <translation>À espera do arranque dos programas depois da atualização dos ficheiros.</translation>
    </message>
    <message>
        <source>All operation with program after update complite</source>
        <translation>Todas as ações com os programas depois da atualização concluídas</translation>
    </message>
    <message>
        <source>Update files complite</source>
        <translation>Atualização dos ficheiros concluída</translation>
    </message>
    <message>
        <source>copied to forUpdate</source>
        <translation>copiado para forUpdate</translation>
    </message>
    <message>
        <source>Program is not running. Need reboot PC !!!</source>
        <translation>O programa não está em execução. É preciso reiniciar o PC !!!</translation>
    </message>
    <message>
        <source>Start operation with program before restore</source>
        <translation>Início das ações com os programas antes da reposição</translation>
    </message>
    <message>
        <source>Actions with the programs before restore files.</source>
        <translation>Ações com os programas antes da reposição dos ficheiros.</translation>
    </message>
    <message>
        <source>Waiting for stop programs to restore files.</source>
        <translation>À espera da paragem dos programas para repor os ficheiros.</translation>
    </message>
    <message>
        <source>All operation with program before restore complite</source>
        <translation>Todas as ações com os programas antes da reposição concluídas</translation>
    </message>
    <message>
        <source>Start restore files to date</source>
        <translation>Início da reposição dos ficheiros à data</translation>
    </message>
    <message>
        <source>Start restore files.</source>
        <translation>Início da reposição dos ficheiros.</translation>
    </message>
    <message>
        <source>Restore of &quot;%1&quot; refused</source>
        <translation>Reposição de &quot;%1&quot; recusada</translation>
    </message>
    <message>
        <source>Restore &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>Reposição de &quot;%1&quot; em &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Files not restored: %1</source>
        <translation>Ficheiros não repostos: %1</translation>
    </message>
    <message>
        <source>Start operation with program after restore</source>
        <translation>Início das ações com os programas depois da reposição</translation>
    </message>
    <message>
        <source>Actions with the programs after restore files.</source>
        <translation>Ações com os programas depois da reposição dos ficheiros.</translation>
    </message>
    <message>
        <source>Waiting for run programs after restore files.</source>
        <translation>À espera do arranque dos programas depois da reposição dos ficheiros.</translation>
    </message>
    <message>
        <source>All operation with program after restore complite</source>
        <translation>Todas as ações com os programas depois da reposição concluídas</translation>
    </message>
    <message>
        <source>Restore complite</source>
        <translation>Reposição concluída</translation>
    </message>
    <message>
        <source>Restore files complite. Waiting for next command.</source>
        <translation>Reposição dos ficheiros concluída. À espera do próximo comando.</translation>
    </message>
    <message>
        <source>Error backup file &quot;%1&quot; to file &quot;%2&quot;: %3</source>
        <translation>Erro na cópia de segurança do ficheiro &quot;%1&quot; para o ficheiro &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>Interrupted copy of new files found (%1 files): the files were put in place</source>
        <translation>Encontrada uma cópia interrompida de ficheiros novos (%1 ficheiros): os ficheiros foram colocados no lugar</translation>
    </message>
    <message>
        <source>Interrupted copy of new files found (%1 files): the old files were put back, the update is applied again</source>
        <translation>Encontrada uma cópia interrompida de ficheiros novos (%1 ficheiros): os ficheiros antigos foram repostos, a atualização é aplicada de novo</translation>
    </message>
    <message>
        <source>Interrupted copy of new files found (%1 files staged): the staged files were removed, the update is applied again</source>
        <translation>Encontrada uma cópia interrompida de ficheiros novos (%1 ficheiros preparados): os ficheiros preparados foram removidos, a atualização é aplicada de novo</translation>
    </message>
</context>
</TS>
