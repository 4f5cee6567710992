#include "programcontroller.h"

#include "dbmanager.h"

#include <common/settings.h>

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

namespace {

const char* const kPackage[] = {"tarvik gate daemon", "tarvik monitoring daemon", "tarvikinterface.exe"};
const int kPassPauseMs = 5000;
const int kSleepSliceMs = 100;

} // namespace

ProgramController::ProgramController(DBManager* db)
    : QThread(nullptr)
    , m_db(db)
{
    addPackageProgram(m_packagePrograms, m_headProgramName, m_headIsService);
    m_dbConnected = m_db && m_db->isConnected();
    m_direct = m_dbConnected ? 0 : 1;
    qDebug() << (m_dbConnected ? QStringLiteral("Programs queue controlled from DB")
                               : QStringLiteral("Programs queue controlled from ProgramController"));
}

ProgramController::~ProgramController()
{
    finish();
    wait();
}

void ProgramController::finish()
{
    m_finish.storeRelease(1);
}

void ProgramController::addPackageProgram(QStringList& programs, QString& headProgramName, bool& headIsService)
{
    Settings* settings = Settings::instance();
    QSettings* storage = settings->getStorage();
    storage->sync();   // entries other programs wrote meanwhile
    programs.clear();
    for (const char* name : kPackage)
        programs << QString::fromLatin1(name);

    const int count = storage->beginReadArray(QStringLiteral("watchedApps"));
    for (int i = 0; i < count; ++i) {
        storage->setArrayIndex(i);
        const QString type = storage->value(QStringLiteral("type"), QStringLiteral("app")).toString().toLower();
        const QString name = type == QLatin1String("app")
                                 ? QFileInfo(storage->value(QStringLiteral("program")).toString()
                                                 .replace(QLatin1Char('\\'), QLatin1Char('/')))
                                       .fileName()
                                 : storage->value(QStringLiteral("dname")).toString();
        if (!programs.contains(name, Qt::CaseInsensitive))
            programs << name;
    }
    storage->endArray();
    for (const QString& name : qAsConst(programs))
        qDebug() << QStringLiteral("Add package program: ") + name;

    headProgramName = settings->getValue<Setting::programms>(Setting::programms::key(4)).toString();
    headIsService = settings->getValue<Setting::programms>(Setting::programms::key(5)).toInt() != 0;
    qDebug() << "headProgramName:" << headProgramName << "is service:" << (headIsService ? "true" : "false");
    programs.removeDuplicates();
}

void ProgramController::run()
{
    // The queue passes come with the update phases; until then the loop keeps
    // its pace and stays ready to end at once.
    while (!m_finish.loadAcquire()) {
        for (int slept = 0; slept < kPassPauseMs && !m_finish.loadAcquire(); slept += kSleepSliceMs)
            msleep(kSleepSliceMs);
    }
}

void ProgramController::toLog(QString text)
{
    qDebug() << QStringLiteral("\t") + text;
}
