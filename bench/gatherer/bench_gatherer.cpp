// Packs a logs folder of more than 4 GB with the Gatherer program, as a
// service engineer does, checks that the system's unzip lists and tests the
// archive, and times Info-ZIP's zip -1 on the same logs beside it.
#include "../common/benchreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
bool writeFile(const QString& path, const QByteArray& data, qint64 size = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A size past the data leaves a hole: the big log takes no disk.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && (size < 0 || f.resize(size));
}

// A log of kiosk lines, written for real (it takes its size on disk).
bool writeTextLog(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (quint32 n = 0; block.size() < 4 * 1024 * 1024; ++n) {
        block += QStringLiteral("2026-06-15 12:%1:%2.%3 (Debug) Payment %4 state %5 amount %6.00 provider be%7\n")
                     .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(n % 60, 2, 10, QLatin1Char('0'))
                     .arg(n * 7 % 1000, 3, 10, QLatin1Char('0'))
                     .arg(100000 + n % 5000)
                     .arg(n % 7)
                     .arg(n % 500)
                     .arg(n % 40)
                     .toLatin1();
    }
    for (qint64 done = 0; done < size; done += block.size()) {
        const qint64 want = qMin<qint64>(block.size(), size - done);
        if (f.write(block.constData(), want) != want)
            return false;
    }
    return true;
}

struct Unzip
{
    bool ok = false;
    QString output;
};

Unzip unzip(const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("unzip"), arguments);
    Unzip u;
    u.ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    u.output = QString::fromLocal8Bit(p.readAll());
    return u;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchLineBuffered();
    const double gigabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 4.3;
    // "text": the big log holds kiosk lines instead of a hole of zeros.
    const bool text = argc > 2 && qstrcmp(argv[2], "text") == 0;
    const qint64 bigSize = qint64(gigabytes * 1e9);
    BenchReport report("bench_gatherer");

    QTemporaryDir root;
    if (!root.isValid()) {
        report.check("temporary root", false);
        return report.finish();
    }
    const QString logs = root.filePath(QStringLiteral("logs/"));
    const QString target = root.filePath(QStringLiteral("drive"));
    QDir().mkpath(target);
    const QString big = logs + "tarvikinterface/big.log";
    if (!(text ? writeTextLog(big, bigSize) : writeFile(big, "2026-12-29 07:00:00.000 (Debug) start\n", bigSize))
        || !writeFile(logs + "procwarden/small.log", "2026-12-29 07:00:00.000 (Debug) small\n")) {
        report.check("logs written", false);
        return report.finish();
    }

    QProcess gatherer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVIK_ROOT"), root.path());
    gatherer.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    gatherer.start(QStringLiteral(GATHERER), {QStringLiteral("days=0"), QStringLiteral("disk=") + target});
    const bool ended = gatherer.waitForFinished(600000);
    const double seconds = clock.elapsed() / 1000.0;
    const QString line = QString::fromUtf8(gatherer.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^ok \\| .*/(logs_[0-9_]+\\.zip) \\| ")).match(line);
    report.note(BenchReport::figure(double(bigSize) / 1e9, "GB") + (text ? " log of text" : " sparse log")
                + " beside a small one");
    report.check("packed ok", ended && m.hasMatch(), "\"" + line.toStdString() + "\"");
    // Well under a minute for 4 GB, whatever the size asked.
    report.goal("pack and save, per 4 GB", seconds * 4e9 / double(bigSize), 30, "s");
    if (m.hasMatch()) {
        const QString archive = QDir(target).filePath(m.captured(1));
        report.note("archive " + BenchReport::figure(double(QFileInfo(archive).size()) / 1e6, "MB"));
        const Unzip list = unzip({QStringLiteral("-l"), archive});
        report.check("unzip -l lists both", list.ok && list.output.contains(QStringLiteral("tarvikinterface/big.log"))
                                                && list.output.contains(QStringLiteral("procwarden/small.log")));
        clock.restart();
        const Unzip test = unzip({QStringLiteral("-t"), archive});
        report.check("unzip -t", test.ok && test.output.contains(QStringLiteral("No errors detected")));
        report.note("unzip -t " + BenchReport::figure(clock.elapsed() / 1000.0, "s"));
        QFile::remove(archive);
    }

    // Info-ZIP's zip at its fastest level on the same logs, into the same folder.
    QProcess zip;
    zip.setWorkingDirectory(logs);
    const QString zipped = QDir(target).filePath(QStringLiteral("zip-1.zip"));
    clock.restart();
    zip.start(QStringLiteral("zip"), {QStringLiteral("-1"), QStringLiteral("-q"), QStringLiteral("-r"), zipped,
                                      QStringLiteral(".")});
    const bool zipEnded = zip.waitForFinished(600000) && zip.exitStatus() == QProcess::NormalExit
                          && zip.exitCode() == 0;
    const double zipSeconds = clock.elapsed() / 1000.0;
    report.check("zip -1 on the same logs", zipEnded);
    if (zipEnded && m.hasMatch()) {
        report.note("zip -1 " + BenchReport::figure(zipSeconds, "s") + ", archive "
                    + BenchReport::figure(double(QFileInfo(zipped).size()) / 1e6, "MB"));
        // Below 1: Gatherer (packing and copying to the target) took less than zip alone.
        report.note("Gatherer / zip -1 time " + BenchReport::figure(seconds / zipSeconds, "x"));
    }
    QFile::remove(zipped);
    return report.finish();
}
