#include "updaterfixture.h"

#include <common/settings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>

namespace {
QMutex captureMutex;
QStringList captured;
QtMessageHandler previous = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The test environment silences debug output; the capture needs it.
void debugOn(QLoggingCategory* category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&captureMutex);
        captured << text;
    }
    if (type != QtDebugMsg && previous)
        previous(type, context, text);
}
}

UpdaterFixture::UpdaterFixture()
{
}

QString UpdaterFixture::root() const
{
    return QDir::cleanPath(appRoot.path());
}

QString UpdaterFixture::path(const QString& relative) const
{
    return root() + '/' + relative;
}

QString UpdaterFixture::write(const QString& relative, const QByteArray& data) const
{
    const QString file = QDir::isAbsolutePath(relative) ? relative : path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return file;
}

void UpdaterFixture::setSetting(const QString& key, const QVariant& value) const
{
    Settings::instance()->setStorageValue(key, value);
}

QByteArray UpdaterFixture::run(const QString& program, const QStringList& args, const QString& folder)
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

QString UpdaterFixture::md5sum(const QString& file)
{
    return QString::fromLatin1(run("md5sum", {file}).left(32));
}

QStringList UpdaterFixture::ls(const QString& folder)
{
    QStringList names = QString::fromUtf8(run("ls", {"-1A", folder})).split('\n', Qt::SkipEmptyParts);
    names.sort();   // byte order, whatever the locale
    return names;
}

QByteArray UpdaterFixture::bytes(int size, int seed)
{
    QByteArray data;
    data.reserve(size);
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        data.append(char(x >> 16));
    }
    return data;
}

DebugCapture::DebugCapture()
{
    QMutexLocker lock(&captureMutex);
    captured.clear();
    previous = qInstallMessageHandler(captureHandler);
    previousFilter = QLoggingCategory::installFilter(debugOn);
}

DebugCapture::~DebugCapture()
{
    QLoggingCategory::installFilter(previousFilter);
    qInstallMessageHandler(previous);
}

QStringList DebugCapture::lines() const
{
    QMutexLocker lock(&captureMutex);
    return captured;
}
