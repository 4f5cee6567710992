/*
 * Reads a transfer file and hands its databases, tables and rows to beginDb(), beginTable(),
 * row(), endTable() and endDb(), in file order. read() first tries a byte-exact scan of the mapped
 * file and falls back to a general XML parse when the layout differs. Both paths send finished
 * rows through deliverRow(), which passes on those whose stored hash matches their fields and
 * counts the rest as dropped. Rows from the scan point into the file's memory, so a receiver must
 * copy what it keeps beyond read().
 */
#include "schemaupdater/transferfilereader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QXmlStreamReader>

#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A cursor over the bytes of a file in the writer's own layout.
class Cursor
{
public:
    Cursor(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    bool atEnd() const { return m_p == m_end; }
    const char* pos() const { return m_p; }

    bool startsWith(const char* text) const
    {
        // The length test comes first because the mapped bytes have no terminating zero, and
        // memcmp must not run past the end.
        const size_t n = strlen(text);
        return size_t(m_end - m_p) >= n && memcmp(m_p, text, n) == 0;
    }

    // Moves on a full match and otherwise leaves the cursor in place. scan() relies on this: when
    // the next opening tag is not there, its loop ends and the closing tag is tried at the same
    // position.
    bool expect(const char* text)
    {
        if (!startsWith(text))
            return false;
        m_p += strlen(text);
        return true;
    }

    // The bytes up to the next quote; names hold nothing XML would read otherwise.
    bool name(QByteArray& out)
    {
        // The cursor stops on the quote itself, so the text expected next has to begin with it, as
        // "' version='" does. A name holding an entity or markup is refused, which sends the file
        // to readXml().
        const char* q = static_cast<const char*>(memchr(m_p, '\'', size_t(m_end - m_p)));
        if (!q)
            return false;
        for (const char* c = m_p; c < q; ++c)
            if (*c == '&' || *c == '<' || *c == '"')
                return false;
        out = QByteArray::fromRawData(m_p, int(q - m_p));
        m_p = q;
        return true;
    }

    // The bytes up to the end of a CDATA section.
    bool cdata(QByteArray& out)
    {
        // Jumps from one ']' to the next until "]]>" follows. With "a]]]>" the ']' at offset 1
        // fails because offset 3 is not '>', the one at offset 2 matches, and the content is "a]".
        for (const char* c = m_p; c + 2 < m_end; ++c) {
            c = static_cast<const char*>(memchr(c, ']', size_t(m_end - c)));
            if (!c || c + 2 >= m_end)
                return false;
            if (c[1] == ']' && c[2] == '>') {
                out = QByteArray::fromRawData(m_p, int(c - m_p));
                m_p = c + 3;
                return true;
            }
        }
        return false;
    }

    bool onlySpaceLeft() const
    {
        for (const char* c = m_p; c < m_end; ++c)
            if (*c != ' ' && *c != '\r' && *c != '\n' && *c != '\t')
                return false;
        return true;
    }

private:
    const char* m_p;
    const char* m_end;
};

// Hands the pages of a mapped file already scanned back to the system as the
// scan goes, so that a large file does not stay resident whole: a page read
// again comes back from the file unchanged.
class PageRelease
{
public:
    PageRelease(const char* begin, bool mapped) : m_done(begin), m_mapped(mapped) {}

    void upTo(const char* p)
    {
#ifdef __linux__
        static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
        // Heap memory must never reach madvise: dropping its pages would lose the data, as no file
        // stands behind them. Waiting for 8 MiB of progress avoids a system call per row.
        if (!m_mapped || p - m_done < Step)
            return;
        // The mapping starts on a page; m_done stays on one.
        const quintptr from = quintptr(m_done) & ~(page - 1);
        // Rounds down so the page under the cursor stays. With 4096-byte pages, a cursor at offset
        // 8390000 gives 8388608, and the last 1392 bytes wait for a later call.
        const quintptr to = quintptr(p) & ~(page - 1);
        if (to > from)
            madvise(reinterpret_cast<void*>(from), size_t(to - from), MADV_DONTNEED);
        m_done = reinterpret_cast<const char*>(to);
#else
        Q_UNUSED(p);
#endif
    }

private:
    static const qptrdiff Step = 8 * 1024 * 1024;
    const char* m_done;
    bool m_mapped;
};

}

// SHA-1 over name and content in field order, in Base64. The content is hashed as the text stands
// in the file, not decoded, so changing the field order or the encoding makes stored hashes stop
// matching.
QByteArray TransferFileReader::rowHash(const TransferRawRow& row)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const TransferRawField& f : row.fields) {
        hash.addData(f.name);
        hash.addData(f.content);
    }
    return hash.result().toBase64();
}

void TransferFileReader::deliverRow(const TransferRawRow& r, int& kept, int& dropped)
{
    if (r.hash == rowHash(r)) {
        ++kept;
        row(r);
    } else {
        ++dropped;
    }
}

bool TransferFileReader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray copy;
    const char* begin = reinterpret_cast<const char*>(size > 0 ? file.map(0, size) : nullptr);
    if (!begin && size > 0) {
        copy = file.readAll();
        begin = copy.constData();
    }
    const char* end = begin + size;
    // A null copy means the bytes come from the mapping; PageRelease needs to know this.
    const bool mapped = copy.isNull();
    // The first pass checks the whole layout without calling any receiver. Delivering during it
    // would hand over rows that readXml() then delivers again if a mismatch turned up later. An
    // empty file has no bytes to scan and goes straight to readXml().
    if (begin && scan(begin, end, false, mapped))
        return scan(begin, end, true, mapped);
    file.close();
    return readXml(path);
}

bool TransferFileReader::scan(const char* begin, const char* end, bool deliver, bool mapped)
{
    Cursor c(begin, end);
    PageRelease release(begin, mapped);
    if (!c.expect("<?xml version='1.0' encoding='utf-8'?>\r\n<transfer_regulations>\r\n"))
        return false;
    QByteArray name, version;
    TransferRawRow current;
    while (c.expect("    <db name='")) {
        if (!c.name(name) || !c.expect("' version='") || !c.name(version) || !c.expect("'>\r\n"))
            return false;
        if (deliver)
            beginDb(QString::fromUtf8(name), QString::fromUtf8(version));
        while (c.expect("        <table name='")) {
            if (!c.name(name) || !c.expect("'>\r\n"))
                return false;
            if (deliver)
                beginTable(QString::fromUtf8(name));
            int kept = 0, dropped = 0;
            while (c.expect("            <row hash='")) {
                // One row object is reused, so its fields are cleared before the next row is read.
                current.fields.clear();
                if (!c.name(current.hash) || !c.expect("'>\r\n"))
                    return false;
                while (c.expect("                <field name='")) {
                    TransferRawField field;
                    if (!c.name(field.name) || !c.expect("'><![CDATA[") || !c.cdata(field.content)
                        || !c.expect("</field>\r\n"))
                        return false;
                    current.fields.append(field);
                }
                if (!c.expect("            </row>\r\n"))
                    return false;
                if (deliver)
                    deliverRow(current, kept, dropped);
                // Comes after delivery, when the row's bytes have been used. Pointers into
                // released pages stay valid and merely cost a reload.
                release.upTo(c.pos());
            }
            if (!c.expect("        </table>\r\n"))
                return false;
            if (deliver)
                endTable(kept, dropped);
        }
        if (!c.expect("    </db>\r\n"))
            return false;
        if (deliver)
            endDb();
    }
    // Whitespace may follow the closing tag; anything else there makes the scan fail.
    return c.expect("</transfer_regulations>") && c.onlySpaceLeft();
}

bool TransferFileReader::readXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    // These flags enforce the nesting: a table counts inside a db, a row inside a table, a field
    // inside a row. Elements elsewhere are ignored.
    bool inDb = false, inTable = false, inRow = false;
    int kept = 0, dropped = 0;
    TransferRawRow current;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("db") && !inDb) {
                inDb = true;
                beginDb(xml.attributes().value(QLatin1String("name")).toString(),
                        xml.attributes().value(QLatin1String("version")).toString());
            } else if (name == QLatin1String("table") && inDb && !inTable) {
                inTable = true;
                kept = dropped = 0;
                beginTable(xml.attributes().value(QLatin1String("name")).toString());
            } else if (name == QLatin1String("row") && inTable && !inRow) {
                inRow = true;
                current.hash = xml.attributes().value(QLatin1String("hash")).toLatin1();
                current.fields.clear();
            } else if (name == QLatin1String("field") && inRow) {
                TransferRawField field;
                field.name = xml.attributes().value(QLatin1String("name")).toUtf8();
                // Reads through the field's end tag, so the loop below never sees it. Names in
                // UTF-8 and Base64 content in Latin-1 give rowHash() the same bytes as the scan
                // would.
                field.content = xml.readElementText(QXmlStreamReader::IncludeChildElements).toLatin1();
                current.fields.append(field);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("row") && inRow) {
                inRow = false;
                deliverRow(current, kept, dropped);
            } else if (name == QLatin1String("table") && inTable && !inRow) {
                inTable = false;
                endTable(kept, dropped);
            } else if (name == QLatin1String("db") && inDb && !inTable) {
                inDb = false;
                endDb();
            }
        }
    }
    // Unlike scan(), this path delivers while parsing, so rows may already be out when an error
    // appears. An open table is closed with -1 as its kept count, which marks it as cut short, and
    // an open db is closed too, keeping begin and end calls paired. A row still being read is not
    // delivered.
    if (xml.hasError()) {
        if (inTable)
            endTable(-1, dropped);
        if (inDb)
            endDb();
        return false;
    }
    return true;
}
