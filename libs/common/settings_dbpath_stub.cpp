#include <QString>

// Replaced by the settings store: answers uri key 0 when it is set.
QString tarvikConfiguredDbPath()
{
    return QString();
}
