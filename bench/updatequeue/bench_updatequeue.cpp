// Builds an installation with a description of N files, M of them installed
// (half with the right content, half stale) and an update folder holding
// complete and partial copies of queued files, then times one check's parse,
// admission and queue pass against `md5sum` over the same files (the work
// that cannot be avoided: every installed and every local copy is read once).
#include <fileinfoparser.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/benchreport.h"

namespace {
QTextStream out(stdout);

const int kInstalledSize = 262144;   // 2000 of them: 500 MB
const int kQueuedSize = 102400;

// Makes repeatable bytes: the same size and seed always give the same content, and other seeds
// other content. The unsigned arithmetic wraps at 32 bits by design.
QByteArray content(int size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u + 7;
    // Writes four bytes at a time, and qMin shortens the last step: a size of 10 is filled with 4,
    // 4 and 2 bytes.
    for (int i = 0; i < size; i += 4) {
        x = x * 1664525u + 1013904223u;
        memcpy(data.data() + i, &x, qMin(4, size - i));
    }
    return data;
}

// Creates missing folders first. It returns false if the file cannot be opened or takes fewer
// bytes than given.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QString md5(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// The first five hex digits of the path's MD5. main adds them to the names of local copies, so
// copies with equal file names but different targets stay apart.
QString tagOf(const QString& saveAs)
{
    return md5(saveAs.toLatin1()).left(5);
}

// Wall time including the start of the shell and its tools. The list is separated by zero bytes to
// suit xargs -0, so spaces in paths do no harm, and the sums go to the null device.
double runMd5sum(const QString& listFile)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sh", {"-c", "xargs -0 md5sum < '" + listFile + "'"});
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e6;
}
}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int total = argc > 1 ? atoi(argv[1]) : 5000;
    const int installed = argc > 2 ? atoi(argv[2]) : 2000;

    QTemporaryDir dir;
    qputenv("TARVIK_ROOT", dir.path().toUtf8());
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings::instance()->setStorageValue(Settings::keyName<Setting::updater>(Setting::updater::sizeLimit), 0);
    const QString root = QDir::cleanPath(dir.path());
    const QString update = root + "/update";

    out << "Preparing " << total << " files, " << installed << " installed..." << Qt::endl;
    QString xml = "<update><files>";
    // Paths of all files on disk, each ended by a zero byte; md5sum and the hash-only loop both
    // read from it.
    QByteArray list;
    int complete = 0, partial = 0;
    for (int i = 0; i < total; ++i) {
        const QString saveAs = QString("app/d%1/file%2.dll").arg(i % 50).arg(i);
        const QString name = QString("file%1.dll").arg(i);
        QByteArray data;
        // The description always carries the checksum of data, while the disk may hold something
        // else. Even numbers are stale: they are written from another seed but with the same size,
        // so the size alone cannot reveal them.
        if (i < installed) {
            data = content(kInstalledSize, i);
            // Half of them are up to date, half stale.
            const QByteArray onDisk = i % 2 ? data : content(kInstalledSize, i + 1000000);
            writeFile(root + '/' + saveAs, onDisk);
            list += (root + '/' + saveAs).toUtf8() + '\0';
        } else {
            data = content(kQueuedSize, i);
        }
        // Of every six files not installed, one has a complete local copy, one a partial copy and
        // four have none. With the defaults, files 2000 to 4999 give 500 complete and 500 partial
        // copies.
        if (i >= installed && i % 6 == 0) {
            const QString local = update + '/' + name + '.' + tagOf(saveAs);
            writeFile(local, data);
            list += local.toUtf8() + '\0';
            ++complete;
        } else if (i >= installed && i % 6 == 1) {
            const QString local = update + '/' + name + '.' + tagOf(saveAs);
            // Stores the first 51200 of 102400 bytes, while the description below still states the
            // full size.
            writeFile(local, data.left(data.size() / 2));
            list += local.toUtf8() + '\0';
            ++partial;
        }
        // Both places marked %1 take the name. The last call fills %3 and %4 in one step.
        xml += QString("<file name=\"%1\" size=\"%2\" group_id=\"0\"><ftp_path>http://upd/%1</ftp_path>"
                       "<checksum>%3</checksum><save_as>%4</save_as></file>")
                   .arg(name).arg(data.size()).arg(md5(data), saveAs);
    }
    xml += "</files></update>";
    const QString doc = update + "/description/general.xml";
    writeFile(doc, xml.toUtf8());
    const QString listFile = root + "/md5list";
    writeFile(listFile, list);
    out << "Update folder: " << complete << " complete and " << partial << " partial copies" << Qt::endl;

    runMd5sum(listFile);   // warm the page cache
    // The list ends with a zero byte, so split leaves an empty last entry, which the hashing loop
    // skips.
    const QList<QByteArray> paths = list.split('\0');
    // Each figure keeps its lowest value of three rounds, which drops rounds slowed by other work.
    // The huge start value loses to any real reading.
    double best = 1e18, bestTool = 1e18, bestParse = 1e18, bestHash = 1e18;
    int queued = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        // A fresh parser each round, so nothing queued earlier shortens the work. totalQueue works
        // on what parseInfoFile has read, so the order is fixed.
        FileInfoParser parser;
        parser.parseInfoFile(doc, nullptr);
        const double parsed = t.nsecsElapsed() / 1e6;
        QDateTime date;
        parser.totalQueue(date);
        // The clock has run since before parsing, so best covers parse and queue pass together.
        best = qMin(best, t.nsecsElapsed() / 1e6);
        bestParse = qMin(bestParse, parsed);
        // Hashes the same files in this process, which shows how much of a check is plain hashing.
        t.restart();
        for (const QByteArray& p : paths) {
            if (!p.isEmpty())
                FileInfoParser::md5OfFile(QString::fromUtf8(p));
        }
        bestHash = qMin(bestHash, t.nsecsElapsed() / 1e6);
        queued = parser.getFiles()->size();
        bestTool = qMin(bestTool, runMd5sum(listFile));
    }
    out << "queued files: " << queued << Qt::endl;
    // The queue pass is not timed by itself: it is the best whole check less the best parse.
    out << QString("parse and admission: %1 ms, queue pass: %2 ms, the same files hashed alone: %3 ms")
               .arg(bestParse, 0, 'f', 1).arg(best - bestParse, 0, 'f', 1).arg(bestHash, 0, 'f', 1)
        << Qt::endl;
    out << QString("check: %1 ms, md5sum: %2 ms, ratio %3 (goal <= 1.3)")
               .arg(best, 0, 'f', 1).arg(bestTool, 0, 'f', 1).arg(best / bestTool, 0, 'f', 2)
        << Qt::endl;
    // The goal sets the whole check against md5sum, with parsing included on one side and process
    // start on the other.
    BenchReport report("bench_updatequeue");
    report.goal("check against md5sum", best / bestTool, 1.3);
    report.finish();
    return 0;
}
