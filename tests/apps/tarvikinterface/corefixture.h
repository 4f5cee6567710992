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

#include <QImage>
#include <QWidget>
#include <QtTest>

#include <memory>

inline QString readLog(const QString& root)
{
    return KioskFixture::dayFiles(root + QStringLiteral("logs/interface/"),
                                  Logs::interfaceFileName(QDate(2000, 1, 1)).replace(QStringLiteral("2000-01-01"), QStringLiteral("*")));
}

// Saves a window as the picture of a screen of the given size. The offscreen
// screen is smaller than a skin's: full screen there squeezes the window,
// which a kiosk screen never does, and the platform's full-screen geometry
// comes after the show. So it is let come, then the window gets the
// screen's size. False, with a warning, when the picture is not that size.
inline bool saveScreenPicture(QWidget* w, const QSize& screen, const QString& file)
{
    QCoreApplication::processEvents();
    if (w->isWindow() && w->size() != screen)
        w->resize(screen);
    QCoreApplication::processEvents();
    const QImage picture = w->grab().toImage();
    if (picture.size() != screen) {
        qWarning("%s is %dx%d", qPrintable(file), picture.width(), picture.height());
        return false;
    }
    return picture.save(file);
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
