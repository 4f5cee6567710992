#pragma once

#include <support/tempapproot.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

// A temp application root with the five current databases, reached with
// connections of the test's own, as the other programs of the kiosk reach them.
class KioskFixture
{
public:
    KioskFixture();
    ~KioskFixture();

    bool isValid() const { return m_valid; }
    QString root() const { return m_root.path(); }
    QString dbPath() const;

    bool exec(const QString& file, const QString& sql, const QVariantList& values = QVariantList());
    QVariant scalar(const QString& file, const QString& sql, const QVariantList& values = QVariantList());
    int count(const QString& file, const QString& sql, const QVariantList& values = QVariantList());

    void addProvider(const QString& id = QStringLiteral("p1"));
    // A suspend (report set) or resume command for the kiosk; its id.
    QString writeSuspend(const QString& who, bool suspend, int status = 1);
    QString writeCommand(const QString& type, const QString& who, const QString& report = QString(), int status = 1);
    int commandStatus(const QString& id);
    QString commandParams(const QString& id);
    QString markerId();
    int eventCount(int code);
    QStringList hws(const QString& hwid);   // error, ready, description

    // Settings as the settings editor stores them.
    static void setSetting(const QString& key, const QVariant& value);
    // The settings text of a test plug-in.
    static QString testPlugin(const QString& stem);
    // The text of the folder's files the glob matches, in name order: a log
    // of every day there is (a run over midnight writes two files).
    static QString dayFiles(const QString& folder, const QString& glob);
    // Prepares the root as scripts/run-demo.sh does (dbsetup with the sample
    // catalogue and the demo's settings, or the settings given: "--demo" or
    // "group/key=value" arguments); false with dbsetup's output in *output
    // when it fails.
    static bool writeSampleCatalogue(QByteArray* output,
                                     const QStringList& settings = {QStringLiteral("--demo")});
    // Starts the demo's bill validator (validatorsim) in the process: the
    // port it prints, empty when it did not start.
    static QString startDemoValidator(QProcess& validator);
    // The demo's devices as scripts/run-demo.sh sets them, on the default
    // skin at 1280x1024: billnet on the port, a printer that never prints;
    // no attract screen unless asked.
    static void useDemoDevices(const QString& validatorPort, bool attractScreen = false);

private:
    QString connection(const QString& file);

    TempAppRoot m_root;
    bool m_valid = false;
    QStringList m_connections;
};
