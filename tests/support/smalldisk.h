#pragma once

// A small tmpfs mounted over a folder, which a test fills to the last byte
// and frees again: the site's full disk, for real. Mounting needs root; a
// test QSKIPs when isMounted() is false. The folder's files (not its
// sub-folders) are carried onto the disk; mount it before anything opens them.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

class SmallDisk
{
public:
    explicit SmallDisk(const QString& folder, int megabytes = 16) : m_folder(QDir::cleanPath(folder))
    {
        QDir().mkpath(m_folder);
        QTemporaryDir aside;
        if (!aside.isValid() || !copyFiles(m_folder, aside.path()))
            return;
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1m").arg(megabytes), QStringLiteral("tmpfs"), m_folder})
            != 0)
            return;
        m_mounted = true;
        copyFiles(aside.path(), m_folder);
    }
    ~SmallDisk()
    {
        if (!m_mounted)
            return;
        free();
        // A lazy unmount: a database the test leaves open keeps the files busy.
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }

    // Writes a filler file until the disk takes no byte more, then gives
    // back leave bytes of it; true when it was full.
    bool fill(qint64 leave = 0)
    {
        const QByteArray path = QFile::encodeName(fillerPath());
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        QByteArray block(1 << 16, 'x');
        bool full = false;
        for (int size = block.size(); size > 0 && !full;) {
            if (::write(fd, block.constData(), size_t(size)) < 0) {
                if (size == 1)
                    full = true;
                size /= 2;
            }
        }
        if (full && leave > 0)
            full = ::ftruncate(fd, qMax<off_t>(0, ::lseek(fd, 0, SEEK_END) - off_t(leave))) == 0;
        ::close(fd);
        return full;
    }
    void free() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/.filler"); }
    static bool copyFiles(const QString& from, const QString& to)
    {
        bool ok = true;
        for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(to + QLatin1Char('/') + name);
            ok = QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name) && ok;
        }
        return ok;
    }

    QString m_folder;
    bool m_mounted = false;
};
