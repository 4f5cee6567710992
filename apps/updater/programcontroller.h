#pragma once

#include "eventcodes.h"
#include "programfiles.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

class DBManager;

// Stops and starts the programs that hold the files of an update, through
// procwarden's command queue or by itself. Its own thread sleeps until a
// phase is started; the engine learns the package programs from it.
class ProgramController : public QThread
{
    Q_OBJECT
public:
    explicit ProgramController(DBManager* db);
    ~ProgramController() override;

    // The system's own programs (lower case), the head program and whether it
    // is a service, as the settings name them now.
    void addPackageProgram(QStringList& programs, QString& headProgramName, bool& headIsService);

    bool isDirect() const { return m_direct == 1; }
    QStringList packagePrograms() const { return m_packagePrograms; }
    QString headProgramName() const { return m_headProgramName; }
    bool headIsService() const { return m_headIsService; }

    // Ends the thread's loop; the destructor waits for it.
    void finish();

signals:
    void allOperationComplite();
    void needReboot();
    void sendEvent(EventCodes code, QStringList params);

protected:
    void run() override;

private slots:
    void toLog(QString text);

private:
    QDateTime m_queueStarted;
    QDateTime m_takeoverStarted;
    int m_direct = 1;
    bool m_dbConnected = false;
    bool m_takeover = false;
    DBManager* m_db;
    QStringList m_packagePrograms;
    QString m_headProgramName;
    bool m_headIsService = false;
    QAtomicInt m_working {0};
    bool m_afterUpdate = false;
    QAtomicInt m_finish {0};
};
