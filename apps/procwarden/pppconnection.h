#pragma once

#include "abstractconnection.h"

#include <QProcess>

// A dial-up link run by pppd as a child: connected once pppd reports its
// local address, the traffic from the kernel's counters of its interface.
class PppConnection : public AbstractConnection
{
    Q_OBJECT
public:
    static constexpr int DialTimeoutMs = 90000;
    static constexpr int CloseTimeoutMs = 60000;

    // options: the pppd options file of the entry (empty: the peers entry
    // of the name).
    PppConnection(const ConnectionInfo& info, const QString& options, QObject* parent = nullptr);
    // A pppd that runs already, known by its pid.
    PppConnection(const ConnectionInfo& info, qint64 pid, QObject* parent = nullptr);
    ~PppConnection() override;

    bool open(bool& needReset) override;
    bool close() override;
    bool isConnected() override;
    bool statistics(qint64& sent, qint64& received) override;

    QString interfaceName() const { return m_interface; }
    // The RAS error that a pppd exit status stands for.
    static int errorForExit(int status);
    static QString errorName(int code);
    // "RasApi Error[func: '%1', error: '%2'(%3)]"
    static QString rasError(const QString& function, int code);
    // Where the pid of a dialled pppd is kept, so that a later start finds it.
    static QString pidFolder();
    // A process that runs and is no zombie.
    static bool isAlive(qint64 pid);

private:
    bool running() const;
    void forget();

    QString m_options;
    QProcess* m_process = nullptr;
    qint64 m_pid = 0;
    bool m_connected = false;
    QString m_interface;
};
