#pragma once

// The kiosk core in process, against real databases in a temp root, with the
// real database plug-in and a fake validator that reports from its thread.

#include "kioskfixture.h"

#include <support/fakepaymentregister.h>
#include <support/signalwaiter.h>

#include "devices.h"
#include "logs.h"
#include "tarvik.h"

#include <common/settings.h>
#include <devices/abstractbillvalidator.h>

#include <QtTest>

#include <memory>

inline QString readLog(const QString& root)
{
    return KioskFixture::dayFiles(root + QStringLiteral("logs/interface/"),
                                  Logs::interfaceFileName(QDate(2000, 1, 1)).replace(QStringLiteral("2000-01-01"), QStringLiteral("*")));
}

// The core made and started per test case, with the helpers the cases share.
class CoreFixture : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<KioskFixture> fx;
    std::unique_ptr<Tarvik> core;

    void useFakeValidator(const QString& mode = QStringLiteral("ok"))
    {
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator),
                                 KioskFixture::testPlugin(QStringLiteral("fakevalidator")));
        KioskFixture::setSetting(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort),
                                 QStringLiteral("fake:") + mode);
    }
    bool startCore(bool noBv = false, int initTimeoutMs = 0)
    {
        core.reset(new Tarvik);
        core->startDelay = 10;
        core->noBillValidator = noBv;
        if (initTimeoutMs > 0)
            core->devices->setInitTimeout(initTimeoutMs);
        const bool ok = core->init() && SignalWaiter::waitFor([this] { return core->started(); }, 60000);
        if (!ok)
            qWarning("%s", qPrintable(readLog(fx->root())));
        return ok;
    }
    QObject* validator() { return core->devices->billValidator->asQObject(); }
    void restart()
    {
        core.reset();
        QVERIFY(startCore());
    }

protected slots:
    void init()
    {
        fx.reset(new KioskFixture);
        QVERIFY(fx->isValid());
    }
    void cleanup()
    {
        core.reset();
        fx.reset();
    }
};
