#pragma once

#include <QList>
#include <QString>

// Two forms of one location: the update server and its mirror, or the ftp and
// http base addresses a description lists.
struct MirrorPair
{
    QString first;
    QString second;
};

using MirrorList = QList<MirrorPair>;
