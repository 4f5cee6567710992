#pragma once

#include <QString>

// Where the services of one installation keep their state: everything lies
// under the installation's root, so installations (and tests) side by side
// never meet.
namespace ServiceFiles {

QString key(const QString& serviceName);
QString registrationFolder();                        // <root>/services/
QString registrationFile(const QString& serviceName);
QString unitFile(const QString& serviceName);        // a systemd unit to link
QString lockFile(const QString& serviceName);        // <root>/run/<key>.lock
QString socketName(const QString& serviceName);

// The pid holding the service's lock when that process still lives, else 0.
qint64 runningPid(const QString& serviceName);
bool processAlive(qint64 pid);

} // namespace ServiceFiles
