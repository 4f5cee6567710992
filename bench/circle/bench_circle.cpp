// The attract screen's costs: CPU per second of the shown, animated scene
// (the ring's trigonometry through the plug-in's Sin/Cos against JavaScript's
// Math), and the fill-in before a show over a large catalogue.
//
//   bench_circle [seconds]      run under a display (Xvfb) with QT_QUICK_BACKEND=software
#include "circlesplash.h"

#include <common/applicationpaths.h>
#include <support/nulldbpay.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <cstdio>

class Catalogue : public QObject, public NullDbPay
{
    Q_OBJECT
    Q_INTERFACES(AbstractDbPay)
public:
    QList<Provider> providers;
    PaymentAttributeList favourites;
    QList<Group> groups;
    QList<Provider> getProviderList(const QString&, const QString&) override { return providers; }
    PaymentAttributeList getFavoriteProvider(bool) override { return favourites; }
    QList<Group> getGroupList() override { return groups; }
};

namespace {
double cpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double sceneCpuPerSecond(CircleSplash& splash, int seconds)
{
    splash.widget()->show();
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = cpuSeconds() - before;
    splash.widget()->hide();
    return cpu / (wall.elapsed() / 1000.0);
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? atoi(argv[1]) : 60;
    QTemporaryDir root;
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());

    Catalogue db;
    for (int i = 0; i < 5000; ++i) {
        Provider p;
        p.id = QString::number(100000 + i);
        p.name = QStringLiteral("Provider %1").arg(i);
        db.providers << p;
    }
    for (int i = 0; i < 3; ++i)
        db.favourites << PaymentAttribute(db.providers.at(i * 7).id, db.providers.at(i * 7).name);

    CircleSplash splash;
    splash.setContext(&db, nullptr, nullptr);

    QElapsedTimer fill;
    fill.start();
    const int rounds = 200;
    for (int i = 0; i < rounds; ++i)
        splash.start();
    std::printf("prepareToShow, 5000 providers: %.3f ms\n", fill.nsecsElapsed() / 1e6 / rounds);

    const double native = sceneCpuPerSecond(splash, seconds);
    // The same scene with JavaScript's own functions in place of the plug-in's.
    auto* view = qobject_cast<QQuickWidget*>(splash.widget());
    QJSValue math = view->engine()->evaluate(QStringLiteral("({ Sin: Math.sin, Cos: Math.cos })"));
    view->rootContext()->setContextProperty(QStringLiteral("MainForm"), QVariant::fromValue(math));
    const double script = sceneCpuPerSecond(splash, seconds);
    std::printf("scene CPU per second: C++ Sin/Cos %.4f s, JavaScript Math %.4f s, ratio %.2f (goal <= 1.2)\n",
                native, script, script > 0 ? native / script : 0.0);
    return 0;
}
#include "bench_circle.moc"
