#include "updatemanager.h"

QString UpdateManager::applyMirror(const MirrorPair& pair, const QString& url)
{
    // An empty side would match everywhere, or cut the address down to nothing.
    if (pair.first.isEmpty() || pair.second.isEmpty())
        return url;
    QString result = url;
    if (url.contains(pair.first, Qt::CaseInsensitive))
        return result.replace(pair.first, pair.second, Qt::CaseInsensitive);
    if (url.contains(pair.second, Qt::CaseInsensitive))
        return result.replace(pair.second, pair.first, Qt::CaseInsensitive);
    return url;
}
