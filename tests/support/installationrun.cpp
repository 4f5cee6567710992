#include "installationrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace InstallationRun {

int run(const QString& path, const QStringList& arguments, const QProcessEnvironment& env, QByteArray* output)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(path, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitCode();
}

QString logs(const QString& folder, const QString& glob)
{
    QString text;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({glob}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    return text;
}

} // namespace InstallationRun
