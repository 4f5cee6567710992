#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

// A copy of a folder's files under the temporary folder, named after the test
// program, its process and the label, which outlives the test's own
// temporary root: what a failed round left, for its reader. Answers the
// copy's path.
inline QString keepFiles(const QString& folder, const QString& label)
{
    const QString to = QDir::temp().filePath(QStringLiteral("%1-%2-%3")
                                                 .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                                 .arg(QCoreApplication::applicationPid())
                                                 .arg(label));
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile::remove(QDir(to).filePath(f.fileName()));
        QFile::copy(f.filePath(), QDir(to).filePath(f.fileName()));
    }
    return to;
}

// Keeps the folder's files when the test has failed by the time it goes out
// of scope (a failed QVERIFY returns through it), and says where.
class KeepFilesOnFailure
{
public:
    KeepFilesOnFailure(const QString& folder, const QString& label)
        : m_folder(folder)
        , m_label(label)
    {
    }
    ~KeepFilesOnFailure()
    {
        if (QTest::currentTestFailed())
            qWarning("%s: files kept in %s", qPrintable(m_label), qPrintable(keepFiles(m_folder, m_label)));
    }
    KeepFilesOnFailure(const KeepFilesOnFailure&) = delete;
    KeepFilesOnFailure& operator=(const KeepFilesOnFailure&) = delete;

private:
    QString m_folder;
    QString m_label;
};
