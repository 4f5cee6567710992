#include "gatherer.h"
#include "consoleoutput.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <reportbuilder/reportbuilder.h>
#include <servicescreens/logsform.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextCodec>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char* const keyboardFile = ":/keyboard.ini";
const int exitDelayMs = 100;
// How many skipped logs the result line names.
const int NamedSkippedLogs = 5;

const char* const usage[] = {"Usage:",
                             "   Gatherer.exe days=<days count> disk=<drive to save>",
                             "Examples:",
                             " 1. collect logs for 3 days and save result to disk C:/",
                             "   Gatherer.exe days=3 disk=c",
                             " 2. collect all logs and save result to disk F:/",
                             "   Gatherer.exe days=0 disk=f"};

void silentHandler(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// A drive is one letter; a folder of this system is named by its absolute path.
bool isFolderTarget(const QString& disk)
{
    return disk.size() > 1 && QDir::isAbsolutePath(disk);
}

// Why a folder named on the command line cannot take the report; empty when it can.
QString folderFault(const QString& disk)
{
    if (!isFolderTarget(disk))
        return QString();
    const QFileInfo folder(disk);
    if (!folder.isDir())
        return QStringLiteral("no such folder");
    if (!folder.isWritable())
        return QStringLiteral("not writable");
    return QString();
}
}

Gatherer::Gatherer(QWidget* parent) : QWidget(parent)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
}

Gatherer::~Gatherer() = default;

void Gatherer::exit()
{
    QTimer::singleShot(exitDelayMs, qApp, &QCoreApplication::quit);
}

void Gatherer::showParamsError()
{
    QString text;
    for (const char* line : usage)
        text += QLatin1String(line) + QLatin1Char('\n');
    ConsoleOutput::write(text);
}

bool Gatherer::parseParams(int& argc, char** argv, int& days, QString& disk)
{
    disk.clear();
    days = 0;
    if (argc <= 2) {
        showParamsError();
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (parts.size() < 2) {
            showParamsError();
            return false;
        }
        const QString name = parts.at(0).toLower();
        if (name == QLatin1String("disk")) {
            disk = parts.at(1);
            if (disk.size() != 1 && !isFolderTarget(disk)) {
                showParamsError();
                return false;
            }
        } else if (name == QLatin1String("days")) {
            bool ok = false;
            days = parts.at(1).toInt(&ok, 10);
            if (!ok || days < 0) {
                showParamsError();
                return false;
            }
        } else {
            showParamsError();
            return false;
        }
    }
    return true;
}

QString Gatherer::savePath(const QString& disk)
{
    return isFolderTarget(disk) ? QDir::cleanPath(disk) : disk + QLatin1String(":/");
}

namespace {
// " | <what>: a, b" naming at most limit of the logs; empty when there are none.
QString leftOutPart(const char* what, const QStringList& logs, int limit)
{
    if (logs.isEmpty())
        return QString();
    const QStringList named = logs.mid(0, limit);
    QString part = QLatin1String(" | ") + QLatin1String(what) + QLatin1String(": ") + named.join(QLatin1String(", "));
    if (logs.size() > named.size())
        part += QStringLiteral(" and %1 more").arg(logs.size() - named.size());
    return part;
}
}

QString Gatherer::resultLine(const QMap<QString, QString>& report, const QString& disk, bool saved,
                             const QStringList& skipped, const QStringList& outsideLinks)
{
    // The unreadable logs are bounded, so that the line stays short however
    // many there are; every link left out is named, as each may be a secret
    // someone tried to send away.
    const QString skippedPart = leftOutPart("skipped, not readable", skipped, NamedSkippedLogs)
                                + leftOutPart("left out, link outside the logs", outsideLinks, outsideLinks.size());
    if (report.isEmpty())
        return QStringLiteral("error collect") + skippedPart;
    QString place = savePath(disk);
    if (!place.endsWith(QLatin1Char('/')))
        place += QLatin1Char('/');
    return QString::fromLatin1(saved ? "ok" : "error") + QLatin1String(" | ") + place
           + report.value(QStringLiteral("shortName")) + QLatin1String(" | ") + report.value(QStringLiteral("size"))
           + skippedPart;
}

void Gatherer::collectLogs(int argc, char** argv)
{
    // The console carries the result line alone.
    qInstallMessageHandler(silentHandler);
    int days = 0;
    QString disk;
    if (!parseParams(argc, argv, days, disk)) {
        exit();
        return;
    }
    // A folder that cannot take the report is named before any log is packed.
    const QString fault = folderFault(disk);
    if (!fault.isEmpty()) {
        ConsoleOutput::write(QStringLiteral("error | %1: %2").arg(QDir::cleanPath(disk), fault));
        exit();
        return;
    }
    QStringList skipped;
    QStringList outsideLinks;
    QMap<QString, QString> report = ReportBuilder::makeReport(days, QString(), &skipped, &outsideLinks);
    bool saved = false;
    if (!report.isEmpty())
        saved = ReportBuilder::saveReport(report, savePath(disk));
    ConsoleOutput::write(resultLine(report, disk, saved, skipped, outsideLinks));
    ReportBuilder::removeReport(report);
    exit();
}

void Gatherer::showLogsForm()
{
    Settings* settings = Settings::instance();
    QStringList languages = settings->getValue<Setting::general>(Setting::general::keyboardLanguages)
                                .toString()
                                .toUpper()
                                .split(QLatin1Char(','), Qt::KeepEmptyParts);
    // An empty setting splits into one empty name: no language either.
    if (languages.isEmpty() || languages == QStringList(QString()))
        languages = QStringList{QStringLiteral("EN"), QStringLiteral("RU")};
    const QString current = settings->getValue<Setting::general>(Setting::general::language).toString().toLower();
    m_translator.setLanguage(current);

    m_logsForm = new LogsForm;
    m_logsForm->setKeyboards(QLatin1String(keyboardFile), languages);
    m_logsForm->setCurrentLang(current);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_logsForm);
    setLayout(layout);
    m_logsForm->prepare();
    connect(m_logsForm, &AbstractLogsForm::backClicked, this, &Gatherer::exit);
    show();
}
