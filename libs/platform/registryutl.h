#pragma once

#include <common/ccmsgtype.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

// The machine's registry as a file of the installation: registry.ini under
// the root (mode 0600). It holds the keys the system writes, below
// HKEY_LOCAL_MACHINE, with their parents; a key that is not there is never
// created by a write.
class RegistryUtl : public QObject
{
    Q_OBJECT
public:
    explicit RegistryUtl(QObject* parent = nullptr);

    // 1 written (also for a type that writes nothing), -1 failure. Types:
    // 1 text, 4 a 32-bit number read from the text (0 when it is none).
    int setValue(const QString& keyPath, const QString& name, const QString& value, int type);

    // The stored value, invalid when there is none.
    static QVariant value(const QString& keyPath, const QString& name);
    static bool keyExists(const QString& keyPath);
    static QString fileName();
    // The key paths every registry file starts with.
    static QStringList seededKeys();

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);
};
