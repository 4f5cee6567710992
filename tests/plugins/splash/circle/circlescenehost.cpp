// Shows the attract screen full screen on the display it is started on (the
// xcb platform), as the kiosk does, and says on its output what the scene
// draws with:
//
//   backend software|opengl|other
//   renderer <the OpenGL renderer's name, or none>
//
//   circlescenehost [--quick-first] [--idle seconds]
//
// --quick-first shows a Qt Quick window of another's before the scene is made;
// --idle then measures the process's CPU (all its threads, Mesa's among them)
// over that many seconds of the settled, idle scene: "measuring" as it
// begins, "cpu <cores>" at its end.
#include "circlesplash.h"
#include "scenebackend.h"

#include <common/settings.h>
#include <interface/fullscreen.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {
double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const char* apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software: return "software";
    case QSGRendererInterface::OpenGL: return "opengl";
    default: return "other";
    }
}
}

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int idle = args.contains(QStringLiteral("--idle")) ? args.value(args.indexOf(QStringLiteral("--idle")) + 1).toInt() : 0;
    TempAppRoot root;
    // The panels ask no server.
    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::weatherServer), QString());
    settings->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::ratesServer), QString());

    std::unique_ptr<QQuickWindow> other;
    if (args.contains(QStringLiteral("--quick-first"))) {
        other.reset(new QQuickWindow);
        other->resize(100, 100);
        other->show();
        if (!QTest::qWaitForWindowExposed(other.get(), 60000))
            return 2;
    }
    CircleSplash splash;
    FullScreen::show(splash.widget());
    auto* view = qobject_cast<QQuickWidget*>(splash.widget());
    if (!QTest::qWaitForWindowExposed(view, 60000) || !view->quickWindow()->rendererInterface())
        return 3;
    const QByteArray renderer = SceneBackend::openGLRenderer();
    std::printf("backend %s\nrenderer %s\n", apiName(view->quickWindow()->rendererInterface()->graphicsApi()),
                renderer.isEmpty() ? "none" : renderer.constData());
    if (idle <= 0)
        return 0;
    QTest::qWait(3000);   // the first frames, the fonts and the images
    std::printf("measuring\n");
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(idle * 1000);
    std::printf("cpu %.4f\n", (cpuSeconds() - before) / (wall.nsecsElapsed() / 1e9));
    return 0;
}
