/*
 * Prepares catalogue and payment data for the screens: it picks logo files, cleans names and
 * builds the caption and value rows. A logo name has to pass isBareName before it becomes a path,
 * and drawableLogo then decides on the file, comparing its stamp with a remembered verdict before
 * decoding it. A name or file that is turned down ends as the placeholder. Catalogue text runs
 * through plainName, and htmlName adds the escaping for rich text.
 */
#include "paymentdatarows.h"
#include "interfaceconstants.h"

#include <common/applicationpaths.h>
#include <logofile/logofile.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <qplatformdefs.h>
#include <QHash>
#include <QMutex>

namespace Interface {

bool logoStamp(const QString& path, qint64& size, qint64& modified)
{
    // One status read, the time left in the file system's clock: converting
    // QFileInfo's local times asks the zone file each time, for every logo
    // of a keystroke's strip.
    if (path.startsWith(QLatin1Char(':'))) {
        // A resource: built in, never changed.
        const QFileInfo resource(path);
        size = resource.size();
        modified = 0;
        return resource.isFile();
    }
    QT_STATBUF st;
    // Folders and other special files fail as a missing file does, and size and modified are then
    // left untouched.
    if (path.isEmpty() || QT_STAT(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = qint64(st.st_size);
    // The nanoseconds are kept so that a file replaced by one of equal size within the same second
    // can still be told apart.
    modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool drawableLogo(const QString& path)
{
    // The verdict is kept per file and version: a keystroke or a page
    // switch lists the same logos again, and deciding means decoding.
    struct Verdict {
        qint64 size;
        qint64 modified;
        bool drawable;
    };
    // Shared by all callers in the process, hence the mutex around each access.
    static QMutex mutex;
    static QHash<QString, Verdict> verdicts;
    qint64 size = 0, modified = 0;
    if (!logoStamp(path, size, modified))
        return false;
    {
        // The lock ends with this block, so decoding a slow file does not hold up other threads.
        // Two threads may then decode the same new file, and the later insert replaces the earlier
        // one.
        QMutexLocker lock(&mutex);
        const auto known = verdicts.constFind(path);
        // A changed size or time makes the old verdict void, and the file is decoded again.
        if (known != verdicts.constEnd() && known->size == size && known->modified == modified)
            return known->drawable;
    }
    const QString refusal = LogoFile::refusal(path);
    if (!refusal.isEmpty())
        qWarning().noquote() << QStringLiteral("Logo refused: %1 is %2").arg(path, refusal);
    QMutexLocker lock(&mutex);
    verdicts.insert(path, Verdict{size, modified, refusal.isEmpty()});
    return refusal.isEmpty();
}

namespace {
QString logoOrPlaceholder(const QString& name)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (paths && isBareName(name)) {
        const QString file = paths->logosPath() + name + QStringLiteral(".png");
        if (drawableLogo(file))
            return file;
    }
    return QLatin1String(noPictureLogo);
}

bool isBidiControl(ushort u)
{
    // These characters are in the category Other_Format, not Other_Control, so the category test
    // in plainName would let them through.
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
}

QString plainName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        // Has to come before the control test: line feed, carriage return and tab are control
        // characters too and would be dropped, joining "A\nB" to "AB" instead of "A B".
        if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph
            || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (category != QChar::Other_Control && !isBidiControl(c.unicode()))
            out += c;
    }
    return out;
}

QString htmlName(const QString& text)
{
    // Cleaning comes first, so the escaping works on the final text.
    return plainName(text).toHtmlEscaped();
}

bool isBareName(const QString& name)
{
    // Two dots are refused anywhere, so "a..b" fails as well; an empty name passes.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

QString providerLogoPath(const QString& providerId)
{
    return logoOrPlaceholder(providerId);
}

QString groupLogoPath(const QString& groupId)
{
    // The prefix keeps the two kinds apart: group 5 uses group_5.png, provider 5 uses 5.png.
    return logoOrPlaceholder(QStringLiteral("group_") + groupId);
}

PaymentDataRows paymentDataRows(const Provider& provider, const PaymentAttributeList& attributes)
{
    PaymentDataRows rows;
    for (const Field& f : provider.fields) {
        if (f.type == QLatin1String("list")) {
            for (const VarValue& v : f.values) {
                // A list field's userValue holds the key, and the row shows the matching entry's
                // text; a key that matches no entry adds no row.
                if (v.key == f.userValue)
                    rows << qMakePair(htmlName(f.caption), htmlName(v.value));
            }
        } else {
            rows << qMakePair(htmlName(f.caption), f.userValue.toHtmlEscaped());
        }
    }
    for (const PaymentAttribute& a : attributes.filterByAction(PaymentAttribute::Show)) {
        if (a.type() == PaymentAttribute::Text)
            rows << qMakePair(a.name(), a.value());
    }
    return rows;
}

QString fieldCaption(const QString& caption)
{
    // The caption itself is the lookup key, so a translation is found only for exactly the same
    // text.
    return caption.isEmpty() ? caption
                             : plainName(QCoreApplication::translate("FieldCaption", caption.toUtf8().constData()));
}

}
