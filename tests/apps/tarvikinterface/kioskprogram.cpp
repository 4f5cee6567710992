/*
 * Runs the kiosk binary as a child process and reads back the logs it leaves in the application
 * root.
 */
#include "kioskprogram.h"

#include "kioskfixture.h"
#include "logs.h"

#include <support/childoutput.h>

#include <QDate>
#include <QFile>
#include <QProcessEnvironment>

KioskProgram::KioskProgram()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    ChildOutput::watch(m_process);
}

KioskProgram::~KioskProgram()
{
    kill();
}

QString KioskProgram::binary()
{
    return qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/tarvikinterface");
}

void KioskProgram::start(const QStringList& arguments)
{
    // Read again at each start, so that variables a test set with qputenv after construction reach
    // the child.
    m_process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_process.start(binary(), arguments);
}

bool KioskProgram::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.kill();
    return m_process.waitForFinished(60000);
}

QString KioskProgram::interfaceLog(const QString& root)
{
    // A fixed date's file name with the date swapped for * becomes the glob for the files of all
    // days.
    return KioskFixture::dayFiles(root + QStringLiteral("logs/interface/"),
                                  Logs::interfaceFileName(QDate(2000, 1, 1)).replace(QStringLiteral("2000-01-01"), QStringLiteral("*")));
}

QString KioskProgram::lastRun(const QString& root)
{
    const QString text = interfaceLog(root);
    const int banner = text.lastIndexOf(QLatin1String("*Tarvik interface "));
    // Without a banner the result is empty; mid(-1) would give the whole text instead.
    return banner < 0 ? QString() : text.mid(banner);
}
