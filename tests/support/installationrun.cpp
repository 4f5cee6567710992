/*
 * Prepares and runs whole installations for tests. A program folder is mirrored from the build
 * tree, an X server is started on a display number that looks free, and programs run to their end
 * before their logs are read back. The environment links the steps: startSession() puts DISPLAY
 * into it, so a program meant for that session has to be started with it afterwards.
 */
#include "installationrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <support/signalwaiter.h>

#include <algorithm>

#include <unistd.h>

namespace InstallationRun {

int run(const QString& path, const QStringList& arguments, const QProcessEnvironment& env, QByteArray* output)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(path, arguments);
    // A program still running after 60 s gives -1 too; QProcess kills it when p goes out of scope.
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

bool mirror(const QString& from, const QString& to, const QStringList& leftOut)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QStringList skipped = leftOut + QStringList{QStringLiteral("forUpdate")};
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        // The added slash makes whole folder names match: "plugins" leaves out plugins/a.so but
        // keeps plugins2/a.so.
        if (std::any_of(skipped.begin(), skipped.end(),
                        [&](const QString& folder) { return relative.startsWith(folder + QLatin1Char('/')); }))
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // A hard link cannot cross file systems, so a plain copy is the fallback. QFile::copy does
        // not overwrite, so a target that already exists makes the mirror fail.
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0
            && !QFile::copy(source, target))
            return false;
    }
    return true;
}

int freeDisplay()
{
    // Either the lock file or the socket is enough to count a number as taken.
    for (int n = 90; n < 400; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    return -1;
}

bool startSession(QProcess& session, QProcessEnvironment& env, const QString& script, QString* display)
{
    // Another server may take a free number first: the next one is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int number = freeDisplay();
        if (number < 0)
            return false;
        *display = QStringLiteral(":%1").arg(number);
        env.insert(QStringLiteral("DISPLAY"), *display);
        session.setProcessEnvironment(env);
        session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        session.setStandardOutputFile(QProcess::nullDevice());
        // xinit accepts the server program only as a path starting with a slash or a dot, hence
        // the lookup of Xvfb's full path.
        session.start(QStringLiteral("xinit"),
                      {QStringLiteral("/bin/sh"), script, QStringLiteral("--"), QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                       *display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!session.waitForStarted(10000))
            return false;
        // The wait also ends when xinit has quit, so a lost race does not cost the full 30 s. The
        // state is asked again to tell that case from a server whose socket appeared.
        if (SignalWaiter::waitFor([&] {
                return session.state() == QProcess::NotRunning
                       || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
            }, 30000)
            && session.state() == QProcess::Running)
            return true;
        session.kill();
        session.waitForFinished(10000);
    }
    return false;
}

QString readmeStartScript()
{
    return readmeBlock(QStringLiteral("(`~/.xinitrc`)"), 6);
}

QString readmeBlock(const QString& mention, int indentation)
{
    QFile readme(qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    int line = 0;
    // Without the mention, line runs to the end of the file and the script stays empty.
    while (line < lines.size() && !lines.at(line).contains(mention))
        ++line;
    const QString indent(indentation, QLatin1Char(' '));
    while (line < lines.size() && !lines.at(line).startsWith(indent))
        ++line;
    QString script;
    // A blank line has no indent and so ends the block.
    for (; line < lines.size() && lines.at(line).startsWith(indent); ++line)
        script += lines.at(line).mid(indent.size()) + QLatin1Char('\n');
    return script;
}

} // namespace InstallationRun
