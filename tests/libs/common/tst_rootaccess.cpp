// The data root kept from other accounts: the programs' creation mask, the
// narrowing of a root left open, the start-up line on a root of another
// account.
#include <common/applicationpaths.h>
#include <common/rootaccess.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link reports its own mode and not that of its target. The mask keeps the
// permission, set-ID and sticky bits and drops the file type. A failed call gives mode_t(-1),
// which equals none of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// Unlike creating a file, chmod is not cut down by the process's creation mask, so the starting
// modes are exactly those asked for.
bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

}

class TestRootAccess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_base;
    QString m_root;
    // Numbers the roots, so each call of useRoot gets a fresh folder and modes left by one data
    // row cannot reach the next.
    int m_roots = 0;

    // The environment is set before Create because the root is taken from it. The root is also
    // passed as the program folder; a test that wants the programs elsewhere calls Create again
    // afterwards.
    void useRoot()
    {
        m_root = m_base.filePath(QStringLiteral("kiosk%1").arg(++m_roots));
        QVERIFY(QDir().mkpath(m_root));
        // A one-folder installation with its plug-ins below it.
        qputenv("TARVIK_ROOT", m_root.toUtf8());
        qputenv("TARVIK_PLUGINS", (m_root + QStringLiteral("/plugins")).toUtf8());
        ApplicationPaths::Create(m_root);
    }

private slots:
    // Qt Test runs this after every test function and data row, failed ones included, so no root
    // leaks into the next.
    void cleanup()
    {
        qunsetenv("TARVIK_ROOT");
        qunsetenv("TARVIK_PLUGINS");
    }

    void newFilesGiveOthersNothing()
    {
        // Starts from a known mask, so the result does not depend on the shell that runs the test.
        const mode_t before = ::umask(022);
        RootAccess::restrictNewFiles();
        QFile file(m_base.filePath(QStringLiteral("new.ini")));
        // The outcomes are only stored here and checked once the old mask is back: a failed check
        // returns at once and would leave the changed mask to later tests.
        const bool made = file.open(QIODevice::WriteOnly);
        const bool folder = QDir().mkpath(m_base.filePath(QStringLiteral("new/sub")));
        ::umask(before);
        QVERIFY(made && folder);
        // Files are created with 0666 and folders with 0777, less the mask. Losing only the last
        // digit gives 0660 and 0770, so the group keeps its write access, which 022 would have
        // taken.
        QCOMPARE(modeOf(file.fileName()), mode_t(0660));
        QCOMPARE(modeOf(m_base.filePath(QStringLiteral("new/sub"))), mode_t(0770));
    }

    void openRootIsNarrowed_data()
    {
        QTest::addColumn<bool>("rootIsProgramFolder");
        QTest::newRow("root is the program folder") << true;
        QTest::newRow("programs apart") << false;
    }
    void openRootIsNarrowed()
    {
        QFETCH(bool, rootIsProgramFolder);
        useRoot();
        if (!rootIsProgramFolder) {
            const QString programs = m_base.filePath(QStringLiteral("programs"));
            QVERIFY(QDir().mkpath(programs));
            qputenv("TARVIK_PLUGINS", (programs + QStringLiteral("/plugins")).toUtf8());
            ApplicationPaths::Create(programs);
        }
        struct Entry
        {
            const char* path;   // below the root; "" the root itself
            bool folder;
            mode_t before;
            mode_t after;       // where the root is the program folder
            mode_t apart;       // where the programs lie elsewhere
        };
        // Narrowing clears only the last octal digit, as in 0666 to 0660 or 0604 to 0600. Where
        // the root is the program folder, the root itself, programs, libraries, forUpdate and
        // plugins keep theirs. Folders stand before their contents, because the loop below creates
        // the entries in this order.
        const Entry entries[] = {
            // The program folder itself stays reachable for the kiosk's account.
            {"", true, 0755, 0755, 0750},
            {"settings.ini", false, 0644, 0640, 0640},
            {"database", true, 0755, 0750, 0750},
            {"database/base.dat", false, 0666, 0660, 0660},
            {"database/notes.txt", false, 0604, 0600, 0600},
            {"keys", true, 0755, 0750, 0750},
            {"keys/public.pem", false, 0644, 0640, 0640},
            {"payment.key", false, 0600, 0600, 0600},
            {"logs", true, 02775, 02770, 02770},            // the set-group-ID bit stays
            {"logs/pm", true, 0777, 0770, 0770},
            {"tarvikinterface", false, 0755, 0755, 0750},  // the installation's programs
            {"libcommon.so", false, 0755, 0755, 0750},
            {"libzip.so.1", false, 0644, 0644, 0640},     // a library copied without its x bits
            {"forUpdate", true, 0755, 0755, 0750},
            {"forUpdate/updater", false, 0755, 0755, 0750},
            {"plugins", true, 0755, 0755, 0750},
            {"plugins/sqlstore.plugin.so", false, 0644, 0644, 0640},
        };
        int changes = 0;
        for (const Entry& e : entries) {
            const QString path = m_root + QLatin1Char('/') + QLatin1String(e.path);
            if (e.folder)
                QVERIFY(QDir().mkpath(path));
            else
                QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            QVERIFY(setMode(path, e.before));
            // Adds 1 for each entry whose mode is due to change: 8 where the root is the program
            // folder, 16 where the programs lie apart. The message must name exactly this number,
            // so the link made below may not be counted.
            changes += (rootIsProgramFolder ? e.after : e.apart) != e.before;
        }
        // A link is not followed: what it leads to outside keeps its mode.
        const QString outside = m_base.filePath(QStringLiteral("outside.pem"));
        QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
        // A chmod through the link would turn this into 0640, which the check after the loop would
        // notice.
        QVERIFY(setMode(outside, 0644));
        QVERIFY(QFile::link(outside, m_root + QStringLiteral("/database/key.pem")));

        QCOMPARE(RootAccess::narrow(*ApplicationPaths::getInstance()),
                 QStringLiteral("Data root %1: other accounts' access taken from %2 files and folders").arg(m_root).arg(changes));
        for (const Entry& e : entries)
            QVERIFY2(modeOf(m_root + QLatin1Char('/') + QLatin1String(e.path)) == (rootIsProgramFolder ? e.after : e.apart),
                     e.path);
        QCOMPARE(modeOf(outside), mode_t(0644));
        // Nothing left to change: nothing said.
        QCOMPARE(RootAccess::narrow(*ApplicationPaths::getInstance()), QString());
    }

    void rootOfAnotherAccountIsNamed()
    {
        useRoot();
        QCOMPARE(RootAccess::ownerProblem(*ApplicationPaths::getInstance()), QString());
        if (::geteuid() != 0)
            QSKIP("another account is played by nobody, which needs root");
        // nobody finds the root, which is root's.
        QVERIFY(setMode(m_base.path(), 0755));
        // Only the effective user changes, so the process can return to root. The temporary folder
        // was opened to others just above because QTemporaryDir creates it for its owner alone.
        QCOMPARE(::seteuid(65534), 0);
        const QString problem = RootAccess::ownerProblem(*ApplicationPaths::getInstance());
        // Root is restored before the text is compared, as a failed comparison would leave the
        // rest of the run acting as nobody.
        QCOMPARE(::seteuid(0), 0);
        QCOMPARE(problem, QStringLiteral("Data root %1 is owned by uid 0, not this account (uid 65534): its files cannot "
                                         "all be written here; give it to this account (chown -R 65534 %1) or run the "
                                         "programs as uid 0").arg(m_root));
    }
};

QTEST_GUILESS_MAIN(TestRootAccess)
#include "tst_rootaccess.moc"
