#pragma once

#include <QString>

// procwarden runs as root; the files it makes or rewrites under the
// installation's root take the root folder's owner and group, so that the
// kiosk's user still writes them.
namespace RootOwner {

// Gives path the root folder's owner and group when this process may and
// they differ; true when the file has them afterwards.
bool apply(const QString& path);
// The same for every file of a folder (not below it).
void applyToFolder(const QString& folder);

} // namespace RootOwner
