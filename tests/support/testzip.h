#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Archives made and read by hand through libzip, beside the product's
// Ziper: a test writes the entry names and kinds a hostile sender might
// choose, and reads back what another writer made.
namespace TestZip {

struct Entry
{
    QString name;
    QByteArray data;
    // The Unix mode given in the entry's attributes (0120777 a symbolic
    // link); 0 gives none.
    quint32 unixMode = 0;
};

bool write(const QString& path, const QList<Entry>& entries);
// The entries' names in archive order; {"<broken>"} when it does not open.
QStringList names(const QString& path);
// An entry's bytes; empty when it is missing or does not read whole.
QByteArray entry(const QString& path, const QString& name);

} // namespace TestZip
