// Downloads one large file with each loader from the local HTTP and FTP
// servers and with the curl tool from the same URLs, then mails a file with
// the SMTP client and with `curl --upload-file` to the same listener. The
// mail client runs in a child process so that its peak memory is its own.
//
// Each reference does the loader's work: over FTP curl opens the data
// connection as the loader does (the libcurl loader by PASV, the FTP loader
// by PORT; curl's own EPSV connect now and then waits out a 200 ms timer),
// and for the mail it uploads the very message the client sent (the base64
// MIME text, 1.37 times the file's bytes), not the raw file. What is left
// of curl's FTP time is its output: it writes the file in pieces of 4 to
// 12 KB (some 13 000 writes for 100 MB), the FTP loader each read at once.
#include <loadercurl.h>
#include <loadernetworkaccessmanager.h>
#include <loaderqftp.h>
#include <smtp.h>

#include <support/localftpserver.h>
#include <support/localhttpserver.h>
#include <support/localsmtpserver.h>

#include "../common/benchreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>


namespace {
QTextStream out(stdout);

QByteArray content(qint64 size)
{
    QByteArray data(int(size), Qt::Uninitialized);
    quint32 x = 12345;
    for (int i = 0; i + 4 <= data.size(); i += 4) {
        x = x * 1664525u + 1013904223u;
        memcpy(data.data() + i, &x, 4);
    }
    return data;
}

// Runs the event loop until the signal comes; milliseconds taken.
template <typename Start, typename Sender, typename Signal>
double timed(Start start, Sender* sender, Signal signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    start();
    loop.exec();
    return t.nsecsElapsed() / 1e6;
}

double runTool(const QStringList& args)
{
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    p.start("curl", args);
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitCode() != 0)
        out << "curl failed: " << args.join(' ') << Qt::endl;
    return ms;
}

double best(const std::function<double()>& run, int rounds = 3)
{
    double b = 1e18;
    for (int i = 0; i < rounds; ++i)
        b = qMin(b, run());
    return b;
}

qint64 g_expected = 0;
QString g_target;
BenchReport g_report("bench_loaders");

void report(const QString& what, double ours, double tool, double goal)
{
    const bool whole = QFileInfo(g_target).size() == g_expected;
    if (!whole)
        out << what << ": the file is " << QFileInfo(g_target).size() << " bytes, not " << g_expected << Qt::endl;
    out << QString("%1: %2 ms, curl %3 ms, ratio %4 (goal <= %5)")
               .arg(what).arg(ours, 0, 'f', 1).arg(tool, 0, 'f', 1).arg(ours / tool, 0, 'f', 2).arg(goal)
        << Qt::endl;
    g_report.goal(qPrintable(what), ours / tool, goal);
    if (!whole)
        g_report.check(qPrintable(what + " file size"), false);
}

// The peak resident size of this program image: getrusage would count the
// parent's size at the fork.
long peakKb()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The child: mails the file and prints its time and peak memory.
int mailChild(const QStringList& args)
{
    const quint16 port = quint16(args.at(2).toUInt());
    const QString file = args.at(3);
    Smtp smtp("127.0.0.1", port, false, QString(), 0, QString(), QString());
    QEventLoop loop;
    bool failed = true;
    QObject::connect(&smtp, &Smtp::complite, &loop, [&](bool error) {
        failed = error;
        loop.quit();
    });
    QElapsedTimer t;
    t.start();
    smtp.sendMail("kiosk@example.com", "pw", {"support@example.com"}, "logs", "body", {file}, 600000);
    loop.exec();
    out << (t.nsecsElapsed() / 1e6) << ' ' << peakKb() << ' ' << (failed ? 1 : 0) << Qt::endl;
    return 0;
}
}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args.at(1) == "--mail-child")
        return mailChild(args);
    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 100;
    const qint64 mailMegabytes = 20;

    QTemporaryDir dir;
    qputenv("TARVIK_ROOT", dir.path().toUtf8());
    const QByteArray body = content(megabytes * 1024 * 1024);
    QDir().mkpath(dir.filePath("served"));
    QFile served(dir.filePath("served/big.bin"));
    served.open(QIODevice::WriteOnly);
    served.write(body);
    served.close();

    LocalHttpServer http;
    http.setHandler([&body](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::ok(body); });
    http.listen();
    LocalFtpServer ftp;
    if (!ftp.start(dir.filePath("served"))) {
        out << "ftp server: " << ftp.lastError() << Qt::endl;
        return 1;
    }
    const QString httpUrl = http.url("/big.bin").toString();
    const QString ftpUrl = ftp.url("/big.bin");
    const QString target = dir.filePath("update/big.bin");
    QDir().mkpath(dir.filePath("update"));
    g_target = target;
    g_expected = body.size();
    out << "File of " << megabytes << " MB" << Qt::endl;

    const double curlHttp = best([&] { return runTool({"-s", "-o", target, httpUrl}); });
    const double curlFtpPasv = best([&] { return runTool({"-s", "--disable-epsv", "-o", target, ftpUrl}); });
    const double curlFtpPort =
        best([&] { return runTool({"-s", "--ftp-port", "-", "--disable-eprt", "-o", target, ftpUrl}); });

    LoaderCURL curlLoader;
    // Its completion signal follows the transfer by 100 ms, which curl does
    // not wait: said beside each figure.
    const auto withoutDelay = [](double ms, double tool) {
        out << QString("  without the loader's 100 ms completion delay: %1 ms, ratio %2")
                   .arg(ms - 100, 0, 'f', 1).arg((ms - 100) / tool, 0, 'f', 2)
            << Qt::endl;
    };
    const double libcurlHttp = best([&] {
        return timed([&] { curlLoader.download(httpUrl, target, 600000, AuthInfo(), false); }, &curlLoader,
                     &AbstractLoader::downloadingComplite);
    });
    report("libcurl loader, http", libcurlHttp, curlHttp, 1.1);
    withoutDelay(libcurlHttp, curlHttp);
    const double libcurlFtp = best([&] {
        return timed([&] { curlLoader.download(ftpUrl, target, 600000, AuthInfo(), false); }, &curlLoader,
                     &AbstractLoader::downloadingComplite);
    });
    report("libcurl loader, ftp", libcurlFtp, curlFtpPasv, 1.1);
    withoutDelay(libcurlFtp, curlFtpPasv);
    LoaderNetworkAccessManager namLoader;
    report("HTTP loader, http", best([&] {
        return timed([&] { namLoader.download(httpUrl, target, 600000, AuthInfo(), false); }, &namLoader,
                     &AbstractLoader::downloadingComplite);
    }), curlHttp, 1.5);
    LoaderQFtp ftpLoader;
    report("FTP loader, ftp", best([&] {
        return timed([&] { ftpLoader.download(ftpUrl, target, 600000, AuthInfo(), false); }, &ftpLoader,
                     &AbstractLoader::downloadingComplite);
    }), curlFtpPort, 1.5);

    g_target = served.fileName();
    // Mail: a 20 MB attachment to the same listener.
    const QString attachment = dir.filePath("mail.bin");
    QFile mailFile(attachment);
    mailFile.open(QIODevice::WriteOnly);
    mailFile.write(body.left(int(mailMegabytes * 1024 * 1024)));
    mailFile.close();
    LocalSmtpServer smtp;
    smtp.listen();
    const QString smtpUrl = QString("smtp://127.0.0.1:%1").arg(smtp.port());
    double ourMail = 1e18;
    long peakKb = 0;
    int lastMessageAt = 0;
    for (int i = 0; i < 3; ++i) {
        // The listener keeps every message it took, one after the other.
        lastMessageAt = smtp.message().size();
        QProcess child;
        QEventLoop loop;
        QObject::connect(&child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
        child.start(app.applicationFilePath(), {"--mail-child", QString::number(smtp.port()), attachment});
        loop.exec();
        const QStringList r = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
        if (r.size() < 3 || r.at(2).trimmed() != "0") {
            out << "mail failed" << Qt::endl;
            return 1;
        }
        ourMail = qMin(ourMail, r.at(0).toDouble());
        peakKb = r.at(1).toLong();
    }
    // The message as the client sent it; its lines never start with a dot,
    // so curl sends the same bytes.
    const QString message = dir.filePath("mail.eml");
    QFile messageFile(message);
    messageFile.open(QIODevice::WriteOnly);
    messageFile.write(smtp.message().mid(lastMessageAt));
    messageFile.close();
    out << QString("mail message: %1 bytes, %2x the attachment")
               .arg(QFileInfo(message).size())
               .arg(double(QFileInfo(message).size()) / QFileInfo(attachment).size(), 0, 'f', 2)
        << Qt::endl;
    const double curlMail = best([&] {
        return runTool({"-s", "--url", smtpUrl, "--mail-from", "kiosk@example.com", "--mail-rcpt",
                        "support@example.com", "--upload-file", message});
    });
    report(QString("SMTP client, %1 MB attachment").arg(mailMegabytes), ourMail, curlMail, 1.5);
    out << QString("SMTP client peak memory: %1 MB, %2x the file (goal < 3)")
               .arg(peakKb / 1024.0, 0, 'f', 1).arg(peakKb / 1024.0 / mailMegabytes, 0, 'f', 2)
        << Qt::endl;
    g_report.check("SMTP client peak memory", peakKb / 1024.0 / mailMegabytes < 3,
                   BenchReport::figure(peakKb / 1024.0 / mailMegabytes, "x") + " < 3x");
    g_report.finish();
    return 0;
}
