#include "platform/systemtool.h"

#include <QProcess>
#include <QStandardPaths>

QString SystemTool::find(const QString& tool)
{
    return QStandardPaths::findExecutable(tool);
}

SystemTool SystemTool::run(const QString& tool, const QStringList& arguments,
                           const QProcessEnvironment& environment, int timeoutMs)
{
    SystemTool result;
    const QString path = find(tool);
    if (path.isEmpty()) {
        result.errors = QStringLiteral("%1: not found").arg(tool);
        return result;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        result.errors = process.errorString();
        return result;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.errors = QStringLiteral("%1: no answer").arg(tool);
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}
