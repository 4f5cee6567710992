#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A CUPS scheduler of the test's own: configuration, socket, spool, logs and
// a ServerBin with the test's backend all lie under root, and it listens
// only on a local socket there. Its queues are raw queues whose device is
// the backend, which saves each job's document under root/out and, while
// the reason file names a state reason, reports it and holds the job.
// Set CUPS_SERVER to socketPath() (and HOME to root) before CUPS is used.
class PrivateCupsd
{
public:
    explicit PrivateCupsd(const QString& root);
    ~PrivateCupsd();

    bool start();
    void stop();
    QString socketPath() const { return m_root + QStringLiteral("/cups.sock"); }
    QString errorLog() const;

    bool addQueue(const QString& name);
    bool setDefault(const QString& name);
    bool removeQueue(const QString& name);
    bool disable(const QString& name);
    bool enable(const QString& name);
    // A job of another user, sent with lp.
    bool submitAs(const QString& user, const QString& queue);
    // Jobs still in the queue (of every user).
    int activeJobs(const QString& name);
    bool waitForJobsDone(const QString& name, int ms = 30000);

    // The reason the backend reports while it holds its job; empty: none.
    void setReason(const QString& reason);
    // The documents the backend saved, oldest first.
    QStringList savedJobs() const;
    bool waitForSavedJobs(int count, int ms = 30000) const;

private:
    bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr);

    QString m_root;
    QProcess m_cupsd;
};
