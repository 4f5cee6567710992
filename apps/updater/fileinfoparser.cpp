/*
 * Builds the queue of files an update has to fetch from one or more XML description documents,
 * then compares that queue with what already lies on disk. parseInfoFile sends the sections to
 * their readers, which turn a document's own group and program ids into queue-wide ones and
 * replace path macros. admitFile decides whether a file is skipped, stored as refused, queued, or
 * tied to an earlier file with the same checksum, so that one download serves both. Results add up
 * over several documents until reset. totalQueue belongs after the last document: it pairs the
 * queue with local files, sums the bytes and applies the size limit.
 */
#include "fileinfoparser.h"

#include "updatepaths.h"
#include "updaterconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <zip/ziper.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace {

// A decimal, signed 32-bit number; anything else reads 0.
int readInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Direct child elements whose name matches without case.
QList<QDomElement> childElements(const QDomElement& parent, const QString& name = QString())
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // An empty name lets every direct child element through; grandchildren are not looked at.
        if (name.isEmpty() || e.tagName().compare(name, Qt::CaseInsensitive) == 0)
            list << e;
    }
    return list;
}

// Works on links and on paths of either separator: "a\b/c.zip" gives "c.zip". Without a separator
// lastIndexOf is -1, so mid(0) returns the whole text; a trailing separator gives an empty one.
QString lastSlashSegment(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return t.mid(t.lastIndexOf(QLatin1Char('/')) + 1);
}

// Takes off one separator at most, so that expandMacros can add its own without doubling it. "/"
// becomes empty and turns into "/" again there.
QString withoutTrailingSeparator(const QString& path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path.left(path.size() - 1);
    return path;
}

// A missing path or a folder counts as 0 bytes, so the sums in totalQueue need no check of their
// own.
qint64 localSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// Needs file.uploadName to be set already. A single part is named "gate.exe.1a2b3.zip"; with
// several, the part's number follows after another dot, padded with zeros. Pass 2 of
// matchLocalFiles reads this number back from the name, so both must change together.
QString partPath(const QueueFile& file, const ZipPart& part)
{
    QString path = FileInfoParser::zipPartsFolder() + QLatin1Char('/') + UpdatePaths::fileName(file.uploadName)
                 + QStringLiteral(".zip");
    if (file.parts.size() > 1)
        path += QLatin1Char('.') + QStringLiteral("%1").arg(part.id, UpdaterConstants::kPartNumberDigits, 10,
                                                             QLatin1Char('0'));
    return path;
}

// A plain append that lets repeats in; both callers sort the list and erase equal neighbours
// afterwards, and that is what makes the ids unique.
void appendUnique(QList<int>& into, const QList<int>& from)
{
    for (int id : from)
        into << id;
}

} // namespace

FileInfoParser::FileInfoParser(QObject* parent)
    : QObject(parent)
{
    // Set once here, because reset leaves the macros alone. A document's prefix of the same name
    // replaces the value.
    const struct {
        const char* name;
        Setting::programms::key key;
    } builtIn[] = {{"%DirGUI%", Setting::programms::dirGui},
                   {"%DirGate%", Setting::programms::dirGate},
                   {"%DirMonitoring%", Setting::programms::dirMonitoring}};
    Settings* settings = Settings::instance();
    for (const auto& macro : builtIn) {
        // Empty when unset: expandMacros then places the file by its kind.
        m_macros.insert(QString::fromLatin1(macro.name), settings->getValue<Setting::programms>(macro.key).toString());
    }
    reset();
}

FileInfoParser::~FileInfoParser() = default;

// File, group and program numbers start again from 1 after this. The macros and the known ids stay
// as they were, so neither has to be set again for a new run.
void FileInfoParser::reset()
{
    m_files.clear();
    m_programs.clear();
    m_groups.clear();
    m_queuedTargets.clear();
    m_targetIndex.clear();
    m_firstByChecksum.clear();
    m_groupIdMap.clear();
    m_programIdMap.clear();
    Settings* settings = Settings::instance();
    m_updateDate = settings->getValue<Setting::updater>(Setting::updater::parserStartDate).toDateTime();
    // The configured server and mirror form the first pair; the pairs readMirrors finds go behind
    // it.
    m_mirrors.clear();
    m_mirrors.append({settings->getValue<Setting::uri>(Setting::uri::updateServer).toString(),
                      settings->getValue<Setting::uri>(Setting::uri::updateMirror).toString()});
}

// The list and the set hold the same ids and must change together: isWantedFile asks the list
// whether there is a filter at all and the set whether an id is in it. An empty list switches the
// filter off.
void FileInfoParser::setKnownIds(const QStringList& ids)
{
    m_knownIds = ids;
    m_knownIdIndex = QSet<QString>(ids.begin(), ids.end());
}

QString FileInfoParser::updateFolder()
{
    return UpdatePaths::resolve(ApplicationPaths::getInstance()->updatePath());
}

QString FileInfoParser::zipPartsFolder()
{
    return updateFolder() + QLatin1Char('/') + UpdaterConstants::kZipPartsFolder;
}

// Gives lower-case hex, the form isValidChecksum demands, so the two can be compared directly. An
// empty string means the file could not be opened, read or digested; an existing empty file still
// has a digest.
QString FileInfoParser::md5OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QString();
    // OpenSSL's digest keeps a check over thousands of files close to the
    // speed of reading them.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        return QString();
    // The file goes through one buffer of 262144 bytes, so memory use does not grow with its size.
    // A read of 0 bytes is the end of the file, a negative one an error.
    static const qint64 kBlock = 256 * 1024;
    QByteArray buffer(int(kBlock), Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), kBlock);
        if (n < 0)
            return QString();
        if (n == 0)
            break;
        // Just the n bytes of this read are digested; the buffer starts uninitialized and holds
        // old data behind a short read.
        EVP_DigestUpdate(context.get(), buffer.constData(), size_t(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

bool FileInfoParser::isValidChecksum(const QString& checkSum)
{
    if (checkSum.size() != UpdaterConstants::kChecksumLength)
        return false;
    // Upper-case digits are turned down on purpose of the comparison: matchLocalFiles and the
    // checksum index compare the text as it is with the lower-case output of md5OfFile.
    for (const QChar c : checkSum) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// A document that cannot be opened or parsed changes nothing and emits nothing; the first signal
// comes after both checks. descriptions may be null, in which case further description files are
// passed over.
void FileInfoParser::parseInfoFile(const QString& path, QList<DescriptionEntry*>* descriptions)
{
    QFile file(UpdatePaths::resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    if (!document.setContent(&file))
        return;
    file.close();

    // A new guard for this document's targets; admitFile creates one itself when there is none
    // yet.
    m_guard.reset(new UpdatePaths::TargetGuard);
    emit myCurrentWork(QStringLiteral("Parsing info file \"%1\"").arg(path));
    emit setHWStatus(QStringLiteral("UPDATE_STEP_1"), true,
                     QStringLiteral("Parsing description file - %1.").arg(UpdatePaths::fileName(path)));

    const QDateTime start =
        Settings::instance()->getValue<Setting::updater>(Setting::updater::parserStartDate).toDateTime();
    // The date is raised to the configured start but not lowered: 10 May becomes 12 May when the
    // setting says 12 May, while 15 May stays.
    if (m_updateDate < start)
        m_updateDate = start;

    // Sections are read in the order they stand in the document, and macros and ids are replaced
    // on the spot. A prefix therefore has to stand before the programs and files that use it, and
    // programs and groups before the files that refer to them; an id not yet known becomes 0.
    for (const QDomElement& section : childElements(document.documentElement())) {
        const QString name = section.tagName().toLower();
        if (name == QLatin1String("descriptions"))
            readDescriptions(section, descriptions);
        else if (name == QLatin1String("pathes_mirror"))
            readMirrors(section);
        else if (name == QLatin1String("prefixs"))
            readPrefixes(section);
        else if (name == QLatin1String("programs"))
            readPrograms(section);
        else if (name == QLatin1String("groups"))
            readGroups(section);
        else if (name == QLatin1String("files"))
            readFiles(section);
    }
    emit myCurrentWork(QStringLiteral("End parsing."));
}

void FileInfoParser::readDescriptions(const QDomElement& section, QList<DescriptionEntry*>* descriptions)
{
    // Unlike childElements, this search goes to any depth and heeds the letter case of the tag.
    const QDomNodeList found = section.elementsByTagName(QStringLiteral("description"));
    for (int i = 0; i < found.size(); ++i) {
        const QDomElement element = found.at(i).toElement();
        if (element.isNull())
            continue;
        QString address = element.text();
        address.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString platform = element.attribute(QStringLiteral("platform"), QStringLiteral("all"));
        const QString lowPlatform = platform.toLower();
        // A description without a platform attribute counts as "all" and is taken.
        if (lowPlatform != QLatin1String("windows") && lowPlatform != QLatin1String("all"))
            continue;
        if (!descriptions)
            continue;
        // Addresses are compared after the separators are unified and without case, so "Dir\A.xml"
        // and "dir/a.xml" are one description. This also keeps a document that lists itself or an
        // earlier one from being added again.
        const QString lowAddress = address.toLower();
        const bool known = std::any_of(descriptions->cbegin(), descriptions->cend(), [&](const DescriptionEntry* d) {
            return d && d->address.toLower() == lowAddress;
        });
        if (known)
            continue;
        // The entry goes into the caller's list as a raw pointer and nothing here keeps or deletes
        // it, so freeing it falls to the owner of the list.
        auto* entry = new DescriptionEntry;
        entry->address = address;
        entry->name = element.attribute(QStringLiteral("name"), address.mid(address.lastIndexOf(QLatin1Char('/')) + 1));
        entry->platform = platform;
        entry->reportFailure = true;
        entry->zipFirst = true;
        entry->attempts = 0;
        entry->state = dsWaiting;
        emit myCurrentWork(QStringLiteral("Add decription file: %1 (%2)").arg(address, platform));
        descriptions->append(entry);
    }
}

void FileInfoParser::readMirrors(const QDomElement& section)
{
    const QDomNodeList found = section.elementsByTagName(QStringLiteral("mirror"));
    for (int i = 0; i < found.size(); ++i) {
        const QDomElement element = found.at(i).toElement();
        if (element.isNull())
            continue;
        MirrorPair pair;
        for (const QDomElement& child : childElements(element)) {
            const QString name = child.tagName().toLower();
            if (name == QLatin1String("ftp"))
                pair.first = child.text();
            else if (name == QLatin1String("http"))
                pair.second = child.text();
        }
        // A mirror is a replacement of one address by another, so a pair with one half missing is
        // dropped.
        if (pair.first.isEmpty() || pair.second.isEmpty())
            continue;
        const bool known = std::any_of(m_mirrors.cbegin(), m_mirrors.cend(), [&](const MirrorPair& m) {
            return m.first.compare(pair.first, Qt::CaseInsensitive) == 0
                && m.second.compare(pair.second, Qt::CaseInsensitive) == 0;
        });
        if (known)
            continue;
        m_mirrors.append(pair);
        emit myCurrentWork(QStringLiteral("Add url mirror: %1 = %2").arg(pair.first, pair.second));
    }
}

// The folder a document's prefix stands for: "programms/" and the name
// between its delimiters; the programms group's own keys also answer to
// their names in any letter case ("%DirGUI%" is the key dirGui), so a
// document naming a built-in macro keeps its configured folder.
QString FileInfoParser::prefixValue(const QString& name) const
{
    // Cuts one character off each end, whatever it is: "%DirGUI%" has 8 characters, and mid(1, 6)
    // leaves "DirGUI".
    const QString inner = name.mid(1, name.size() - 2);
    Settings* settings = Settings::instance();
    QString value;
    // A stored key with exactly this name goes first; the search without case is the fallback.
    // When neither finds anything the value stays empty, which expandMacros takes as the
    // installation itself.
    const QString key = QStringLiteral("programms/") + inner;
    if (settings->haveKey(key)) {
        value = settings->getStorageValue(key).toString();
    } else {
        for (const auto& entry : Settings::keyList<Setting::programms>()) {
            if (entry.second.compare(inner, Qt::CaseInsensitive) == 0)
                value = settings->getValue<Setting::programms>(Setting::programms::key(entry.first)).toString();
        }
    }
    return value;
}

void FileInfoParser::readPrefixes(const QDomElement& section)
{
    for (const QDomElement& element : childElements(section, QStringLiteral("prefix"))) {
        const QString name = element.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        const QString value = prefixValue(name);
        m_macros.insert(name, value);
        // Only the message gets the root folders. The macro keeps its empty value, because
        // expandMacros needs to see it empty to place the file by its kind.
        QString shown = value;
        if (shown.isEmpty()) {
            shown = UpdatePaths::appRoot();
            if (UpdatePaths::dataRoot() != shown)
                shown += QStringLiteral(" (data: %1)").arg(UpdatePaths::dataRoot());
        }
        emit myCurrentWork(QStringLiteral("Add prefix: %1 = %2").arg(name, shown));
    }
}

// A macro counts only at the start of the path, in any letter case, and one replacement is made.
// With "%DirGate%" set to "C:/Gate/", the path "%dirgate%\bin/a.exe" loses the separator after the
// macro and the one after the folder, and becomes "C:/Gate/bin/a.exe". A path without a known
// macro comes back unchanged.
QString FileInfoParser::expandMacros(const QString& path) const
{
    for (auto it = m_macros.cbegin(); it != m_macros.cend(); ++it) {
        if (!path.startsWith(it.key(), Qt::CaseInsensitive))
            continue;
        QString rest = path.mid(it.key().size());
        if (rest.startsWith(QLatin1Char('/')) || rest.startsWith(QLatin1Char('\\')))
            rest.remove(0, 1);
        // A macro without a setting stands for the installation: the rest
        // goes where this installation keeps that kind of file, never "/".
        if (it.value().isEmpty())
            return UpdatePaths::resolve(rest);
        return withoutTrailingSeparator(it.value()) + QLatin1Char('/') + rest;
    }
    return path;
}

// When a document uses an id twice, the first group wins. An unknown id gives 0, the same as no
// group.
int FileInfoParser::translateGroupId(int documentId) const
{
    for (const auto& pair : m_groupIdMap) {
        if (pair.first == documentId)
            return pair.second;
    }
    return 0;
}

// Program numbers start at 1, so 0 for an unknown id stands for no program in the queue.
int FileInfoParser::translateProgramId(int documentId) const
{
    for (const auto& pair : m_programIdMap) {
        if (pair.first == documentId)
            return pair.second;
    }
    return 0;
}

void FileInfoParser::readPrograms(const QDomElement& section)
{
    // Document ids have a meaning only next to the section that defines them; two documents may
    // both use id 1 for different programs. The programs themselves stay in m_programs with
    // numbers of their own.
    m_programIdMap.clear();
    for (const QDomElement& element : childElements(section, QStringLiteral("program"))) {
        const int documentId = readInt(element.attribute(QStringLiteral("id"), QStringLiteral("0")));
        const int number = m_programs.size() + 1;
        ProgramFiles program;
        program.id = number;
        // Without a priority attribute the program's number serves, which follows the order of the
        // documents.
        program.priority = readInt(element.attribute(QStringLiteral("priority"), QString::number(number)));
        // A program is taken for a service unless the attribute is there and reads as something
        // other than 1.
        program.isService = readInt(element.attribute(QStringLiteral("isService"), QStringLiteral("1"))) == 1;
        program.name = expandMacros(element.text());
        program.param = element.attribute(QStringLiteral("param"));
        program.setAction(element.attribute(QStringLiteral("before_update"), QStringLiteral("none")), true);
        program.setAction(element.attribute(QStringLiteral("after_update"), QStringLiteral("none")), false);

        const auto known = std::find_if(m_programs.cbegin(), m_programs.cend(), [&](const ProgramFiles& p) {
            return p.name == program.name && p.param == program.param;
        });
        // The same name and parameters mean the same program, even from another document. If it is
        // already stored as 2 and this document calls it 7, the pair 7/2 leads its files there;
        // the priority and actions read first stay in force.
        if (known != m_programs.cend()) {
            m_programIdMap.append({documentId, known->id});
            qDebug() << "Program" << program.name << "exist in programm queue";
            continue;
        }
        m_programIdMap.append({documentId, number});
        m_programs.insert(number, program);
        emit myCurrentWork(QStringLiteral("Add program \"%1\" (%2/%3)").arg(program.name).arg(documentId).arg(number));
    }
    qDebug() << "Programms in queue:";
    for (const ProgramFiles& p : qAsConst(m_programs))
        qDebug() << p.id << p.name << p.param;
    qDebug() << "Translate program id:";
    for (const auto& pair : qAsConst(m_programIdMap))
        qDebug() << pair.first << "/" << pair.second;
}

void FileInfoParser::readGroups(const QDomElement& section)
{
    m_groupIdMap.clear();
    // Put in first so that 0 keeps meaning no group, even when the section has a group whose id is
    // missing or unreadable and therefore reads 0.
    m_groupIdMap.append({0, 0});
    QList<int> read;
    for (const QDomElement& element : childElements(section, QStringLiteral("group"))) {
        const int parent = readInt(element.attribute(QStringLiteral("parent"), QStringLiteral("0")));
        const int documentId = readInt(element.attribute(QStringLiteral("id"), QStringLiteral("0")));
        FileGroup group;
        group.name = element.attribute(QStringLiteral("name"), QStringLiteral("group"));
        group.id = m_groups.size() + 1;
        // Still the document's number at this point. If group 10 with parent 5 comes first and
        // group 5 second, they are stored as 1 and 2, and the loop after the section changes the
        // parent of 1 from 5 to 2. An unknown parent becomes 0 and makes a top group.
        group.parent = parent;
        m_groupIdMap.append({documentId, group.id});
        m_groups.insert(group.id, group);
        // Only the groups of this section may be translated below: those of earlier documents
        // already hold queue numbers, which this document's map would turn into something else.
        read << group.id;

        QString text = QStringLiteral("Add group ") + group.name;
        // Serves the message alone, so a parent that comes later in the section is simply not
        // named.
        const int parentNumber = parent != 0 ? translateGroupId(parent) : 0;
        if (parentNumber != 0 && parentNumber != group.id)
            text += QStringLiteral("(parent - \"%1\")").arg(m_groups.value(parentNumber).name);
        emit myCurrentWork(text);
    }
    // Parents resolve once the whole section is known, so a parent may follow
    // its child.
    for (int id : read)
        m_groups[id].parent = translateGroupId(m_groups[id].parent);

    qDebug() << "Groups in queue:";
    for (const FileGroup& g : qAsConst(m_groups))
        qDebug() << g.id << g.name << g.parent;
    qDebug() << "Translate groups id:";
    for (const auto& pair : qAsConst(m_groupIdMap))
        qDebug() << pair.first << pair.second;
}

void FileInfoParser::readFiles(const QDomElement& section)
{
    // New files get ids above the highest one present, so the listing after the loop can start
    // behind this id and show just this section's files.
    const int before = m_files.isEmpty() ? 0 : m_files.lastKey();
    for (const QDomElement& element : childElements(section, QStringLiteral("file"))) {
        QueueFile file;
        // The size of the queue plus one; after a size limit left gaps, past them.
        file.id = qMax(m_files.size(), m_files.isEmpty() ? 0 : m_files.lastKey()) + 1;
        file.groupId = translateGroupId(readInt(element.attribute(QStringLiteral("group_id"), QStringLiteral("0"))));
        file.name = element.attribute(QStringLiteral("name"));
        file.size = readInt(element.attribute(QStringLiteral("size"), QStringLiteral("0")));
        for (const QDomElement& child : childElements(element)) {
            const QString name = child.tagName().toLower();
            if (name == QLatin1String("fpt_path") || name == QLatin1String("ftp_path")) {
                file.url = child.text();
            } else if (name == QLatin1String("checksum")) {
                file.checkSum = child.text();
            } else if (name == QLatin1String("save_as")) {
                file.saveAs = expandMacros(child.text());
                // Five hex digits taken from the target path, not from the content. They keep
                // "a/logo.png" and "b/logo.png" apart in the one update folder, and they come out
                // the same in the next run, so a partial download is found again. A macro that
                // leads to another folder gives another tag.
                file.pathTag = QString::fromLatin1(
                    QCryptographicHash::hash(file.saveAs.toLatin1(), QCryptographicHash::Md5).toHex().left(5));
            } else if (name == QLatin1String("programs")) {
                for (const QDomElement& pr : childElements(child, QStringLiteral("pr")))
                    file.programms << translateProgramId(readInt(pr.attribute(QStringLiteral("id"), QStringLiteral("0"))));
            } else if (name == QLatin1String("parts")) {
                for (const QDomElement& p : childElements(child, QStringLiteral("part"))) {
                    ZipPart part;
                    // Parts are numbered from 1 in document order. The number ends up in the
                    // part's local file name, so it has to mean the same part from run to run.
                    part.id = file.parts.size() + 1;
                    part.fileId = file.id;
                    part.url = p.text();
                    part.name = lastSlashSegment(part.url);
                    part.checkSum = p.attribute(QStringLiteral("checksum"));
                    part.size = readInt(p.attribute(QStringLiteral("size")));
                    file.parts.insert(part.id, part);
                }
            }
        }
        file.setState(fsNone);
        file.uploadName.clear();
        // A file that admitFile skips is not stored, and the next one then gets the same id.
        admitFile(file);
    }
    // A refused entry stays in the map to be told and dropped later, but it
    // is not queued: listed apart.
    QStringList refused;
    emit myCurrentWork(QStringLiteral("Files in queue from current file:"));
    for (auto it = m_files.upperBound(before); it != m_files.end(); ++it) {
        if (it->isRefused())
            refused << QStringLiteral("   (%1)\n").arg(it->refusal) + it->toString(QStringLiteral("   "), false);
        else
            emit myCurrentWork(it->toString(QStringLiteral("   "), false));
    }
    if (!refused.isEmpty()) {
        emit myCurrentWork(QStringLiteral("Files refused from current file:"));
        for (const QString& text : qAsConst(refused))
            emit myCurrentWork(text);
    }
}

// Gives the id of the file whose download brings this content, or 0 when the queue has none. The
// index is only a shortcut: its answer is checked against the queue, since files may have been
// removed or tied to others since.
int FileInfoParser::firstWithChecksum(const QString& checkSum)
{
    // Every file that can be found here entered the index when it was
    // admitted, so a checksum the index lacks has no file.
    const auto hit = m_firstByChecksum.constFind(checkSum);
    if (hit == m_firstByChecksum.constEnd())
        return 0;
    const auto file = m_files.constFind(hit.value());
    if (file != m_files.constEnd() && file->duplicateOf == 0 && file->checkSum == checkSum)
        return hit.value();
    // The model changed under the index (a file removed): look again in order.
    for (const QueueFile& f : qAsConst(m_files)) {
        // Duplicates are passed over so that duplicateOf leads straight to a file that is fetched,
        // without chains. Refused files are passed over because they are not fetched.
        if (f.duplicateOf == 0 && !f.isRefused() && f.checkSum == checkSum) {
            m_firstByChecksum.insert(checkSum, f.id);
            return f.id;
        }
    }
    // Nothing holds this checksum any more; without the stale entry the next call ends at the
    // first test.
    m_firstByChecksum.remove(checkSum);
    return 0;
}

void FileInfoParser::admitFile(QueueFile file)
{
    // The target is taken before any other check, so the first file for a path wins even when it
    // is then refused or skipped. "A.exe" and "a.exe" count as one target.
    const QString key = file.saveAs.toLower();
    if (m_targetIndex.contains(key))
        return;
    m_targetIndex.insert(key);
    m_queuedTargets << file.saveAs;

    if (!m_guard)
        m_guard.reset(new UpdatePaths::TargetGuard);
    const QString refusal = m_guard->refuse(file.saveAs);
    if (!refusal.isEmpty()) {
        emit myCurrentWork(QStringLiteral("Target path refused (%1): %2").arg(refusal, file.saveAs));
        // A refused file is stored with its reason but stays out of the checksum index, so no
        // other file can be made to wait for it.
        file.refusal = refusal;
        m_files.insert(file.id, file);
        return;
    }
    // A target already in place with the right content needs no download. The file is hashed only
    // if it exists, and this comparison ignores letter case.
    const QString local = UpdatePaths::resolve(file.saveAs);
    if (QFileInfo::exists(local) && md5OfFile(local).toLower() == file.checkSum.toLower())
        return;
    if (!isWantedFile(file.saveAs))
        return;
    // Comes after the two skips, so a file that is already installed or not wanted is not reported
    // for its checksum.
    if (!isValidChecksum(file.checkSum)) {
        emit myCurrentWork(QStringLiteral("No valid checksum: %1").arg(file.saveAs));
        file.refusal = QStringLiteral("No valid checksum");
        m_files.insert(file.id, file);
        return;
    }
    // With files 3 and 8 of equal checksum, 8 gets duplicateOf 3 and is not downloaded by itself.
    // New ids lie above those present, so a duplicate has a higher id than its original;
    // promoteDuplicate and pass 3 of matchLocalFiles rely on that.
    file.duplicateOf = firstWithChecksum(file.checkSum);
    if (file.duplicateOf == 0)
        m_firstByChecksum.insert(file.checkSum, file.id);
    m_files.insert(file.id, file);
}

bool FileInfoParser::isWantedFile(const QString& path) const
{
    if (m_knownIds.isEmpty())
        return true;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList segments = p.split(QLatin1Char('/'));
    // The filter concerns files lying directly in the logo folder; others pass. The folder's name
    // is lowered before the comparison, so the constant has to be lower-case.
    if (segments.size() < 2 || segments.at(segments.size() - 2).toLower() != UpdaterConstants::kLogoFolder)
        return true;
    // The name up to its first dot, less the mark of a small logo, is the id: "17.png" is looked
    // up as "17". The lookup heeds letter case.
    QString base = segments.last().section(QLatin1Char('.'), 0, 0);
    if (base.endsWith(UpdaterConstants::kSmallLogoMark))
        base.remove(UpdaterConstants::kSmallLogoMark);
    return m_knownIdIndex.contains(base);
}

// When a file fails or leaves the queue, its first duplicate takes its place. If 3 goes and 8 and
// 12 wait for it, 8 becomes a file of its own, 12 now waits for 8, and 8 is returned; 0 means
// nobody waited or the id is unknown. The failed file itself stays for the caller to deal with.
int FileInfoParser::promoteDuplicate(FileQueue* files, int failedId)
{
    const auto failed = files->constFind(failedId);
    if (failed == files->constEnd())
        return 0;
    // Copied before the loop: the non-const walk may detach a shared map, and the const iterator
    // would then belong to the old data.
    const FileState state = failed->state;
    int promoted = 0;
    for (auto it = files->upperBound(failedId); it != files->end(); ++it) {
        if (it->duplicateOf != failedId)
            continue;
        if (promoted == 0) {
            promoted = it->id;
            it->duplicateOf = 0;
        } else {
            it->duplicateOf = promoted;
        }
        it->countError = 0;
        it->state = state;
    }
    return promoted;
}

// id must be in the queue, as operator[] would otherwise add an empty file under it. The whole
// queue is searched for duplicates; handOn does the same work from a prepared index.
void FileInfoParser::handToDuplicates(FileQueue* files, int id)
{
    const QueueFile& source = (*files)[id];
    for (auto it = files->begin(); it != files->end(); ++it) {
        if (it->duplicateOf != id)
            continue;
        it->countError = source.countError;
        it->uploadName = source.uploadName;
        it->setState(source.state);
    }
}

// matchLocalFiles calls this for file after file, so it passes in its map from an original's id to
// its duplicates instead of searching the queue each time.
void FileInfoParser::handOn(int id, const QHash<int, QList<int>>& duplicates)
{
    const QueueFile& source = m_files[id];
    for (int d : duplicates.value(id)) {
        QueueFile& dup = m_files[d];
        dup.countError = source.countError;
        dup.uploadName = source.uploadName;
        dup.setState(source.state);
    }
}

// Needs uploadName and the saveAs of the parts to be set. True means the unpacked file lies at
// uploadName and the parts have been removed; after a failure the parts remain on disk.
bool FileInfoParser::mergeParts(const QueueFile& file)
{
    if (file.parts.isEmpty())
        return false;
    QStringList paths;
    for (const ZipPart& part : file.parts)
        paths << part.saveAs;

    Ziper ziper;
    // A single part is the archive itself and is unpacked where it lies. Only a joined archive is
    // a temporary file to remove right after unpacking; a single part must outlive a failed copy.
    const bool joined = paths.size() > 1;
    const QString archive = joined ? ziper.mergeZips(paths, false) : paths.first();
    if (archive.isEmpty()) {
        emit myCurrentWork(QStringLiteral("Zip parts of %1 not joined: %2").arg(file.saveAs, ziper.lastError()));
        return false;
    }
    // A folder of its own, so nothing else of the archive stays behind.
    const QString folder = zipPartsFolder() + QStringLiteral("/unpack_")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QStringList unpacked = ziper.unzip(archive, folder);
    if (joined)
        QFile::remove(archive);
    bool copied = false;
    if (unpacked.isEmpty()) {
        emit myCurrentWork(QStringLiteral("Zip parts of %1 not unpacked: %2").arg(file.saveAs, ziper.lastError()));
    } else {
        // QFile::copy does not overwrite, so a partial or older file under this name has to go
        // first.
        QFile::remove(file.uploadName);
        copied = QFile::copy(unpacked.first(), file.uploadName);
        if (!copied)
            emit myCurrentWork(QStringLiteral("Unpacked %1 not copied to %2").arg(file.saveAs, file.uploadName));
    }
    // Stands before the return so that the folder goes after a failure as well.
    QDir(folder).removeRecursively();
    if (!copied)
        return false;
    for (const QString& p : paths)
        QFile::remove(p);
    return true;
}

void FileInfoParser::totalQueue(QDateTime& date)
{
    matchLocalFiles();
    m_filesBytes = 0;
    m_partsBytes = 0;
    m_filesBytesPresent = 0;
    m_partsBytesPresent = 0;
    qDebug().noquote() << "Total queue:";
    for (QueueFile& file : m_files) {
        QString line = file.toString(QStringLiteral("   "), true) + QStringLiteral("   ");
        if (file.duplicateOf != 0)
            line += QStringLiteral(" (dublicate %1)").arg(UpdatePaths::fileName(m_files.value(file.duplicateOf).saveAs));
        qDebug().noquote() << line;
        // Left out: duplicates
        if (file.duplicateOf != 0 || file.state == fsLoaded || file.isRefused())
            continue;
        // Whole files and their zip parts are summed apart, as two ways to get the same content,
        // each with the bytes already on disk beside it.
        m_filesBytes += file.size;
        m_filesBytesPresent += localSize(file.uploadName);
        // Set back to 0 so that a second call does not add to the first. With parts of 1000 and
        // 500 bytes and 300 bytes of the first on disk, the file ends at 700 + 500 = 1200.
        file.bytesToLoad = 0;
        for (const ZipPart& part : qAsConst(file.parts)) {
            if (part.state == fsLoaded)
                continue;
            const qint64 present = localSize(part.saveAs);
            m_partsBytes += part.size;
            m_partsBytesPresent += present;
            file.bytesToLoad += part.size - present;
        }
    }
    applySizeLimit();
    // The targets matter only while documents are being read; a document parsed after this starts
    // with none taken.
    m_queuedTargets.clear();
    m_targetIndex.clear();
    date = m_updateDate;
}

// Works on the originals in three passes; duplicates get their state and local name from their
// original through handOn. The passes must run in this order, since parts are considered only for
// files pass 1 found nothing of.
void FileInfoParser::matchLocalFiles()
{
    const QString update = updateFolder();
    const QString zipParts = zipPartsFolder();
    // The value counts how often a numbered variant of the name has been handed out in pass 3.
    QHash<QString, int> names;   // local names in use
    QStringList strays;

    QHash<int, QList<int>> duplicates;
    QHash<QString, QList<int>> byChecksum;
    QHash<QString, QList<int>> byName;   // lower-case name, and name "." tag
    QHash<QString, QList<int>> byTag;    // files with parts
    for (const QueueFile& f : qAsConst(m_files)) {
        if (f.duplicateOf != 0) {
            duplicates[f.duplicateOf] << f.id;
            continue;
        }
        if (f.isRefused())
            continue;
        byChecksum[f.checkSum] << f.id;
        const QString lowName = f.name.toLower();
        byName[lowName] << f.id;
        // Downloads are named with the tag behind the name, so a local file can be found as
        // "gate.exe" and as "gate.exe.1a2b3".
        byName[lowName + QLatin1Char('.') + f.pathTag] << f.id;
        if (!f.parts.isEmpty())
            byTag[f.pathTag.toLower()] << f.id;
    }

    // Pass 1: complete and partial copies in the update folder.
    const QDir updateDir(update);
    for (const QFileInfo& info : updateDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const qint64 size = info.size();
        // An empty file has nothing to go on from and goes with the strays.
        if (size == 0) {
            strays << info.absoluteFilePath();
            continue;
        }
        const QString md5 = md5OfFile(info.absoluteFilePath());
        const QString lowName = info.fileName().toLower();
        QList<int> candidates;
        // The content finds a complete file under any name; the name finds a partial one, whose
        // checksum cannot match yet.
        appendUnique(candidates, byChecksum.value(md5));
        appendUnique(candidates, byName.value(lowName));
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        bool taken = false;
        for (int id : qAsConst(candidates)) {
            QueueFile& f = m_files[id];
            // Complete means equal checksum and size. Otherwise a fitting name and a smaller size
            // make a partial file: 400 bytes of "gate.exe.1a2b3" out of 1000. A file of full size
            // or more with the wrong content fits neither case and is left to the strays.
            if (f.checkSum == md5 && size == f.size) {
                f.setState(fsLoaded);
            } else if ((lowName == f.name.toLower() + QLatin1Char('.') + f.pathTag || lowName == f.name.toLower())
                       && size < f.size) {
                f.setState(fsPartLoaded);
            } else {
                continue;
            }
            taken = true;
            // Reserves the name, so pass 3 does not give it to another file.
            names.insert(info.fileName(), 0);
            f.uploadName = info.absoluteFilePath();
            handOn(id, duplicates);
        }
        if (!taken)
            strays << info.absoluteFilePath();
    }

    // Pass 2: zip parts.
    const QDir partsDir(zipParts);
    if (partsDir.exists()) {
        for (const QFileInfo& info : partsDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const qint64 size = info.size();
            if (size == 0) {
                strays << info.absoluteFilePath();
                continue;
            }
            const QString lowName = info.fileName().toLower();
            QList<int> candidates;
            // The name itself may hold dots, so the five characters after each dot are tried as a
            // tag. "gate.exe.1a2b3.zip.002" gives "exe.1", "1a2b3", "zip.0" and "002", and only
            // the second finds a file.
            for (int dot = lowName.indexOf(QLatin1Char('.')); dot >= 0; dot = lowName.indexOf(QLatin1Char('.'), dot + 1))
                appendUnique(candidates, byTag.value(lowName.mid(dot + 1, 5)));
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

            bool ok = false;
            // "002" at the end is part 2. A name ending in "zip" has no number and is the single
            // part, number 1, just as partPath names it.
            int number = info.fileName().section(QLatin1Char('.'), -1).toInt(&ok, 10);
            if (!ok)
                number = 1;
            QString md5;
            bool hashed = false;
            bool taken = false;
            for (int id : qAsConst(candidates)) {
                QueueFile& f = m_files[id];
                // A file pass 1 found whole or in part does not need its parts, and parts left
                // over from it become strays.
                if (f.state != fsNone || !lowName.contains(f.name.toLower() + QLatin1Char('.') + f.pathTag))
                    continue;
                auto part = f.parts.find(number);
                if (part == f.parts.end())
                    continue;
                // Hashing is the costly step, so it waits until a candidate fits by name and
                // number, and is done once per local file.
                if (!hashed) {
                    md5 = md5OfFile(info.absoluteFilePath());
                    hashed = true;
                }
                if (part->checkSum == md5) {
                    part->state = fsLoaded;
                } else if (size < part->size) {
                    part->state = fsPartLoaded;
                } else {
                    continue;
                }
                // The place where the part was found, for now; pass 3 moves it to the name
                // partPath gives.
                part->saveAs = info.absoluteFilePath();
                taken = true;
                break;
            }
            if (!taken)
                strays << info.absoluteFilePath();
        }
    }

    // With an empty queue everything in the folders would look like a stray, so nothing is deleted
    // then. The deletion comes before pass 3 because QFile::rename does not overwrite, and a stray
    // may hold a name that is needed there.
    if (!m_files.isEmpty())
        deleteStrays(strays);

    // Pass 3: local names and the states of files with parts.
    for (QueueFile& f : m_files) {
        if (f.isRefused())
            continue;
        // An original without a local copy. Its duplicates have higher ids and get their name from
        // handOn at the end of its turn, before their own turn comes.
        if (f.uploadName.isEmpty()) {
            const QString saveName = UpdatePaths::fileName(f.saveAs);
            const QString plain = saveName + QLatin1Char('.') + f.pathTag;
            auto used = names.find(plain);
            if (used == names.end()) {
                names.insert(plain, 0);
                f.uploadName = update + QLatin1Char('/') + plain;
            } else {
                // If "gate.exe.1a2b3" is in use, the next file becomes "gate_(1).exe.1a2b3" and
                // the one after it "gate_(2).exe.1a2b3"; the number goes before the first dot, so
                // the ending and the tag stay in place.
                const int count = ++used.value();
                f.uploadName = update + QLatin1Char('/') + saveName.section(QLatin1Char('.'), 0, 0)
                             + QStringLiteral("_(%1).").arg(count) + saveName.section(QLatin1Char('.'), 1)
                             + QLatin1Char('.') + f.pathTag;
            }
        }
        if (!f.parts.isEmpty()) {
            int complete = 0;
            int partial = 0;
            for (ZipPart& part : f.parts) {
                const QString path = partPath(f, part);
                // Parts on disk belong to the original; a duplicate only takes over the path and
                // must not move anything.
                if (f.duplicateOf == 0 && (part.state == fsLoaded || part.state == fsPartLoaded)) {
                    if (part.saveAs != path)
                        QFile::rename(part.saveAs, path);
                    ++(part.state == fsLoaded ? complete : partial);
                }
                part.saveAs = path;
            }
            // A duplicate takes its state from its file, below.
            if (f.duplicateOf == 0) {
                if (complete == f.parts.size()) {
                    f.setState(fsLoaded);
                    mergeParts(f);
                } else if (complete + partial > 0) {
                    f.state = fsPartLoaded;
                } else {
                    f.setState(fsNone);
                }
            }
        }
        // Comes last, when the state and the local name of the original are settled.
        handOn(f.id, duplicates);
    }
}

// Deletes nothing at all when the update folder contains an installation root, the database folder
// or the settings file, for instance when it is set to the installation folder or one above it.
// One such place spares all the strays, because the program's own files could be among them.
void FileInfoParser::deleteStrays(const QStringList& strays)
{
    if (strays.isEmpty())
        return;
    const QString update = UpdatePaths::canonical(updateFolder());
    QStringList kept = UpdatePaths::installRoots();
    const QStringList own = UpdatePaths::ownPlaces();
    // value() gives an empty string for an index the list lacks, where at() would not allow it.
    kept << own.value(0) << own.value(1);   // the database folder and the settings file
    for (const QString& place : qAsConst(kept)) {
        if (UpdatePaths::contains(update, place)) {
            emit myCurrentWork(QStringLiteral("Stray files kept: the update folder %1 holds %2").arg(update, place));
            return;
        }
    }
    for (const QString& stray : strays)
        QFile::remove(stray);
}

void FileInfoParser::applySizeLimit()
{
    const qint64 limitKb = Settings::instance()->getValue<Setting::updater>(Setting::updater::sizeLimit).toLongLong();
    // No setting, 0, a negative number or text that is no number switches the limit off.
    if (limitKb <= 0)
        return;
    const qint64 limit = limitKb * 1024;
    QSet<int> marked;
    for (const QueueFile& f : qAsConst(m_files)) {
        // A loaded file costs no more download, and a file without a group has no tree to remove,
        // so neither marks anything.
        if (f.state == fsLoaded || f.groupId == 0 || marked.contains(f.groupId))
            continue;
        if (f.size <= limit)
            continue;
        // The parts are what would be downloaded, so their sum decides: at a limit of 1000 KB, a
        // file of 3000 KB whose parts come to 900 KB stays.
        if (!f.parts.isEmpty()) {
            qint64 sum = 0;
            for (const ZipPart& part : f.parts)
                sum += part.size;
            if (sum <= limit)
                continue;
        }
        emit myCurrentWork(QStringLiteral("%1 (%2 Kb.) Size limit!").arg(f.saveAs).arg(f.size / 1024));
        marked.insert(f.groupId);
    }
    if (marked.isEmpty())
        return;

    // The whole tree: up to the top groups, then everything below them.
    for (bool grew = true; grew;) {
        grew = false;
        // A copy, because the loop adds to marked. An id is added once at most, so the sweeps end
        // even if the parents form a circle.
        const QList<int> sweep = marked.values();
        for (int id : sweep) {
            const auto g = m_groups.constFind(id);
            if (g != m_groups.constEnd() && g->parent != 0 && !marked.contains(g->parent)) {
                marked.insert(g->parent);
                grew = true;
            }
        }
    }
    // If groups 2 and 3 both have parent 1 and a file in 2 is too large, the first loop marks 1
    // and this one marks 3. It repeats until a sweep adds nothing, since a child may come before
    // its parent in the table.
    for (bool grew = true; grew;) {
        grew = false;
        for (const FileGroup& g : qAsConst(m_groups)) {
            if (g.id != 0 && g.parent != 0 && !marked.contains(g.id) && marked.contains(g.parent)) {
                marked.insert(g.id);
                grew = true;
            }
        }
    }

    QList<int> removed;
    for (const QueueFile& f : qAsConst(m_files)) {
        // 0 does not get into marked in any of the loops above, so files without a group stay.
        if (marked.contains(f.groupId))
            removed << f.id;
    }
    for (int id : qAsConst(removed)) {
        emit myCurrentWork(QStringLiteral("%1 Deleted from queue. Size limit (or in a group with a large file)")
                               .arg(m_files.value(id).saveAs));
        // A duplicate outside the removed groups must still be fetched.
        if (m_files.value(id).duplicateOf == 0)
            promoteDuplicate(&m_files, id);
        // Removed only after promoteDuplicate, which has to find the file to pass on its state. If
        // the promoted duplicate is due for removal too, its own turn passes the role on again.
        m_files.remove(id);
    }
    // The files of these groups are gone, so no queued file refers to them any more.
    for (int id : qAsConst(marked))
        m_groups.remove(id);
}
