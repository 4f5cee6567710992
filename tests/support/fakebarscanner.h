#pragma once

#include <devices/abstractbarscanner.h>

#include <QStringList>

// A bar-code scanner whose device thread emits codes, then idles until the
// kiosk stops it.
class FakeBarScanner : public AbstractBarScanner
{
    Q_OBJECT

public:
    explicit FakeBarScanner(const QStringList& codes = {}) : m_codes(codes) {}

    void run() override
    {
        for (const QString& code : m_codes)
            emit scannedString(code);
        while (!isInterruptionRequested())
            msleep(5);
    }
    void enable() override { calls << QStringLiteral("enable"); }
    void disable() override { calls << QStringLiteral("disable"); }

    QStringList calls;

private:
    const QStringList m_codes;
};
