#include "flashsetup.h"
#include "systemcalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char* const installerName = "flash_player_install";
const char* const installerArgument = "-install";
const char* const systemTrustFolder = "/etc/adobe/FlashPlayerTrust";
const char* const trustFileName = "tarvik_flash.cfg";
const char* const trustFolderVariable = "TARVIK_FLASH_TRUST";
const char* const waitVariable = "TARVIK_QUILLON_WAIT_MS";
const int installerWaitMs = 2000;
const int finalWaitMs = 5000;
}

FlashSetup::FlashSetup(const QString& appFolder) : m_folder(appFolder)
{
}

QString FlashSetup::installerPath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(installerName);
}

QString FlashSetup::commandLine() const
{
    // Quoted, so that a folder with blanks reads as one program.
    return QLatin1Char('"') + installerPath() + QLatin1String("\" ") + QLatin1String(installerArgument);
}

QString FlashSetup::trustFolder()
{
    const QString folder = qEnvironmentVariable(trustFolderVariable);
    return folder.isEmpty() ? QString::fromLatin1(systemTrustFolder) : folder;
}

QString FlashSetup::trustFile()
{
    return trustFolder() + QLatin1Char('/') + QLatin1String(trustFileName);
}

int FlashSetup::waitMs(int standardMs)
{
    bool ok = false;
    const int shorter = qEnvironmentVariableIntValue(waitVariable, &ok);
    return ok && shorter >= 0 ? qMin(shorter, standardMs) : standardMs;
}

bool FlashSetup::writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
           && std::fflush(stdout) == 0;
}

int FlashSetup::fail(const QString& what)
{
    const QByteArray text = QStringLiteral("quillon: %1\n").arg(what).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
    return 1;
}

int FlashSetup::run()
{
    if (!writeLine(QStringLiteral("===== Setup flash player ===============")) || !writeLine(commandLine()))
        return fail(QStringLiteral("cannot write to the console"));
    // A missing installer or one that does not start is not reported.
    if (QFileInfo(installerPath()).isFile())
        SystemCalls::startProgram(installerPath(), {QString::fromLatin1(installerArgument)});
    SystemCalls::sleepMs(waitMs(installerWaitMs));

    if (!writeLine(QStringLiteral("===== Create CFG file for palyer =======")))
        return fail(QStringLiteral("cannot write to the console"));
    // Whether the folders could be made shows when the file is opened.
    QDir().mkpath(trustFolder());
    QFile file(trustFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return fail(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()));
    const QByteArray line = m_folder.toUtf8() + '\n';
    if (file.write(line) != line.size() || !file.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot close %1: %2").arg(file.fileName(), file.errorString()));

    if (!writeLine(QStringLiteral("===== Waiting =====")))
        return fail(QStringLiteral("cannot write to the console"));
    SystemCalls::sleepMs(waitMs(finalWaitMs));
    return 0;
}
