#pragma once

#include <support/tempapproot.h>

#include <QProcess>
#include <QScopedPointer>
#include <QStringList>
#include <QVariant>

// A service program run as a real process in a temporary installation with
// the current databases; the test handler plug-ins record into a file.
class ServiceRun
{
public:
    ServiceRun();
    ~ServiceRun();

    bool isValid() const { return m_valid; }

    void setSetting(const QString& key, const QVariant& value);
    void setGateUrls(const QList<QPair<QString, int>>& urls);
    QVariant setting(const QString& key);

    // program: "tarvikservice" or "tarvikmonitoring"; requests: how many the
    // test handler sends.
    bool start(const QString& program, int requests = 1, const QStringList& args = {"-e"});
    void setEnvironment(const QString& name, const QString& value) { m_env.insert(name, value); }
    // The next start runs the program as this account, without groups (setpriv).
    void setAccount(uint uid) { m_account = int(uid); }
    // SIGTERM, then the exit code (-1 when it did not end normally).
    int stop();
    // Waits for the program to end by itself; its exit code or -1.
    int waitForExit(int ms = 20000);
    // A verb of the program against the running service: exit code.
    int verb(const QString& program, const QString& option);

    QStringList records() const;
    bool waitForRecord(const QString& prefix, int count = 1, int ms = 20000) const;
    int recordCount(const QString& prefix) const;

    QString log(const QString& folder) const;   // "gate" or "mon"
    QVariant scalar(const QString& file, const QString& sql) const;

    QString path() const { return m_root->path(); }

private:
    QScopedPointer<TempAppRoot> m_root;
    QProcess m_process;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    QString m_record;
    int m_account = -1;
    bool m_valid = false;
};
