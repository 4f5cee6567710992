#pragma once

#include <QFile>
#include <QString>

// A fixed port path for a device whose simulator is stopped and started
// again, as a udev rule names a USB adapter that comes back: a symbolic link
// pointed at each new pseudo-terminal, gone while the device is unplugged
// (the number of a closed pseudo-terminal is soon another's). The settings
// name path().
class PortLink
{
public:
    explicit PortLink(const QString& path) : m_path(path) {}
    ~PortLink() { unplug(); }

    QString path() const { return m_path; }
    bool pointTo(const QString& target)
    {
        unplug();
        return QFile::link(target, m_path);
    }
    void unplug() { QFile::remove(m_path); }

private:
    QString m_path;
};
