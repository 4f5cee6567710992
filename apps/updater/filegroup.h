#pragma once

#include <QMap>
#include <QString>

// A group of files; the tree of groups decides what may still be updated
// when some files fail to load.
struct FileGroup
{
    QString name;
    int id = 0;
    int parent = 0;    // 0 for a top group
};

using GroupTable = QMap<int, FileGroup>;
