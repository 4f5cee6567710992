#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One field of the transfer file as stored: its name and its Base64 content.
struct TransferRawField
{
    QByteArray name;
    QByteArray content;
};

struct TransferRawRow
{
    QByteArray hash;
    QVector<TransferRawField> fields;
};

// Reads a transfer file and hands each record, table and row whose hash holds
// to its callbacks, holding no more than one row. A file laid out exactly as
// TransferData writes it is scanned directly (and checked whole before the
// first callback); any other well-formed layout goes through the XML reader.
class TransferFileReader
{
public:
    virtual ~TransferFileReader() = default;

    // False when the file cannot be opened or is not well-formed XML; the
    // XML reader may have delivered the part before the fault.
    bool read(const QString& path);

    // Base64 of the SHA-1 of every field's name and content, in order.
    static QByteArray rowHash(const TransferRawRow& row);

protected:
    virtual void beginDb(const QString& name, const QString& version) = 0;
    virtual void beginTable(const QString& name) = 0;
    virtual void row(const TransferRawRow& row) = 0;
    // kept is -1 when the file broke off inside the table.
    virtual void endTable(int kept, int dropped) = 0;
    virtual void endDb() = 0;

private:
    // mapped: the bytes are a mapping of the file, whose pages may be let go.
    bool scan(const char* begin, const char* end, bool deliver, bool mapped);
    bool readXml(const QString& path);
    void deliverRow(const TransferRawRow& row, int& kept, int& dropped);
};
