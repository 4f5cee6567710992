#pragma once

#include <QString>

class ApplicationPaths;

// The data root holds passwords, keys and payments in clear: other accounts
// of the machine get no access to it. Its group keeps its access, which the
// service manager's set-up needs: there procwarden and the services run as
// root and the kiosk program as the console user, who share the root
// through its group (see the README).
namespace RootAccess {

// The file-creation mask of every program, set first thing in its main(),
// whatever umask its starter had.
void restrictNewFiles();

// "Data root <path> is owned by uid N, not this account (uid M): ..." when
// the root exists and belongs to another account; empty when it is this
// account's, or when this process runs as root (which the service manager's
// set-up does on a root of the kiosk user's).
QString ownerProblem(const ApplicationPaths& paths);

// Takes other accounts' access from the root folder and every file and
// folder below it (a root left readable by an older version or a wide
// umask); nothing else of a mode changes, links are not followed. Where the
// root is the program folder, that folder, its programs and libraries, the
// plug-ins and forUpdate/ keep their modes. The log line that says how many
// were changed; empty when none was.
QString narrow(const ApplicationPaths& paths);

// Outside the root, what other accounts read (the system's configuration,
// the programs' folders) stays open to them: makes the folder and its
// missing parents 0755, whatever the mask; false when it is not there after.
bool makeOpenFolder(const QString& folder);
// The mode of such a file: 0644.
bool openFile(const QString& file);

} // namespace RootAccess
