#include "platform/registryutl.h"

#include "platform/rootowner.h"

#include <common/applicationpaths.h>

#include <QFile>
#include <QLockFile>
#include <QSettings>

#include <cerrno>

namespace {

const char ExistsMark[] = ".key";
const int ErrorFileNotFound = 2;

// Registry paths are case-blind: "software/microsoft/...".
QString group(const QString& keyPath)
{
    QStringList parts = keyPath.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

void seed(QSettings& reg)
{
    for (const QString& key : RegistryUtl::seededKeys()) {
        const QStringList parts = group(key).split(QLatin1Char('/'));
        for (int i = 1; i <= parts.size(); ++i)
            reg.setValue(QStringList(parts.mid(0, i)).join(QLatin1Char('/')) + QLatin1Char('/') + QLatin1String(ExistsMark), 1);
    }
}

// Opens the file, made and seeded on first use.
template <typename F>
auto withRegistry(F f)
{
    const QString file = RegistryUtl::fileName();
    // Not "<file>.lock": QSettings takes that one itself on sync.
    QLockFile lock(file + QStringLiteral(".guard"));
    lock.lock();
    const bool fresh = !QFile::exists(file);
    QSettings reg(file, QSettings::IniFormat);
    if (fresh) {
        seed(reg);
        reg.sync();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        RootOwner::apply(file);
    }
    return f(reg);
}

} // namespace

RegistryUtl::RegistryUtl(QObject* parent)
    : QObject(parent)
{
}

QString RegistryUtl::fileName()
{
    return ApplicationPaths::getInstance()->rootPath() + QStringLiteral("registry.ini");
}

QStringList RegistryUtl::seededKeys()
{
    return {QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon"),
            QStringLiteral("SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting"),
            QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000")};
}

bool RegistryUtl::keyExists(const QString& keyPath)
{
    const QString g = group(keyPath);
    return !g.isEmpty()
        && withRegistry([&](QSettings& reg) { return reg.contains(g + QLatin1Char('/') + QLatin1String(ExistsMark)); });
}

QVariant RegistryUtl::value(const QString& keyPath, const QString& name)
{
    const QString g = group(keyPath);
    return withRegistry([&](QSettings& reg) { return reg.value(g + QLatin1Char('/') + name); });
}

int RegistryUtl::setValue(const QString& keyPath, const QString& name, const QString& value, int type)
{
    const QString g = group(keyPath);
    return withRegistry([&](QSettings& reg) {
        if (g.isEmpty() || !reg.contains(g + QLatin1Char('/') + QLatin1String(ExistsMark))) {
            emit writeToLog(QStringLiteral("RegOpenKeyExA error %1").arg(ErrorFileNotFound), CcDebug);
            return -1;
        }
        if (type == 1)
            reg.setValue(g + QLatin1Char('/') + name, value);
        else if (type == 4)
            reg.setValue(g + QLatin1Char('/') + name, int(value.trimmed().toUInt()));
        else
            return 1;
        reg.sync();
        if (reg.status() != QSettings::NoError) {
            emit writeToLog(QStringLiteral("RegSetValueExA error %1").arg(EIO), CcDebug);
            return -1;
        }
        RootOwner::apply(fileName());
        return 1;
    });
}
