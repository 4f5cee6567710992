// Changes the default skin's screens and full-screen adverts many times, as
// a day of a kiosk does, and prints the resident memory after 100 changes
// and at the end. The adverts alternate a page, an image and a page whose
// script throws.
#include <common/applicationpaths.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>
#include <moduleloader/moduleloader.h>

#include "../common/benchreport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWebView>

#include <cstdio>
#include <unistd.h>

namespace {

// Takes the second field of statm, the resident pages, and scales it by the page size: 25000 pages
// of 4096 bytes give 100000 KiB. An unreadable file or too few fields gives 0.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QApplication app(argc, argv);
    // With fewer than 100 changes after100 stays 0, and the growth is then given as 0 instead of
    // being divided by it.
    const int changes = argc > 1 ? atoi(argv[1]) : 1000;
    const QString skin = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("qdefault");
    // "screens" or "adverts" alone, to tell which one holds memory.
    const QString only = argc > 3 ? QString::fromLatin1(argv[3]) : QString();
    QTemporaryDir root;
    // The root points into the temporary folder before the paths object is created and the plug-in
    // loaded; the folder is removed when main returns.
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    // Drops all Qt messages, so warnings from the repeated page loads do not flood the output. The
    // results go through printf and still appear.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString shared = ApplicationPaths::getInstance()->sharedPath();
    QDir().mkpath(shared);
    write(shared + QStringLiteral("page.html"), "<html><body><h1>Advert</h1><p>Text</p></body></html>");
    write(shared + QStringLiteral("throws.html"), "<html><body><script>throw new Error('x');</script></body></html>");
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    image.save(shared + QStringLiteral("image.png"));
    // The first three files are written above, but missing.html is not, so every fourth advert
    // asks for a file that does not exist.
    const QStringList adverts = {QStringLiteral("page.html"), QStringLiteral("image.png"),
                                 QStringLiteral("throws.html"), QStringLiteral("missing.html")};

    const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("forms/") + skin
                                                                  + QStringLiteral(".plugin.dll"));
    auto* forms = qobject_cast<AbstractForms*>(ModuleLoader::instance()->rootObject(name));
    // qobject_cast gives null both for a missing root object and for one of another type, so this
    // check covers a failed load as well.
    if (!forms) {
        std::printf("cannot load %s\n", qPrintable(skin));
        return 1;
    }
    forms->init();
    const QList<QWidget*> pages = {forms->wgtSelect, forms->wgtProviderGroup, forms->wgtTarvik, forms->wgtPostCheck};
    // May be null if the skin's advert form holds no QWebView; the wait loop below tests for that.
    auto* view = forms->wgtAdvertForm->findChild<QWebView*>();
    // Lives outside the loop because the advert form is given its address again and again.
    QObject pageObject;
    long after100 = 0;
    for (int i = 1; i <= changes; ++i) {
        // Without a filter odd changes show a screen and even ones an advert. With one, "screens"
        // shows nothing but screens and any other text nothing but adverts.
        const bool screen = only.isEmpty() ? (i % 2) != 0 : only == QLatin1String("screens");
        if (screen) {
            // Halving i undoes the alternation, so no entry is skipped: i = 1, 3, 5, 7 gives pages
            // 0, 1, 2, 3, and i = 9 starts again at 0. When a filter is set, each entry is shown
            // twice in a row instead.
            forms->setAndShowCentralWidget(pages.at((i / 2) % pages.size()));
        } else {
            forms->wgtAdvertForm->setJavaScriptObject(&pageObject);
            forms->wgtAdvertForm->setWebViewHtml(adverts.at((i / 2) % adverts.size()));
            forms->showWidgetFullScreen(forms->wgtAdvertForm);
        }
        // Let each page load, as a customer would look at it.
        for (int n = 0; n < 20 && view && view->page()->bytesReceived() == 0; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Runs even when the wait loop was skipped, so every change gets at least one pass of the
        // event loop.
        QCoreApplication::processEvents();
        if (i == 100)
            after100 = residentKiB();
    }
    const long end = residentKiB();
    // Growth is relative to the reading at 100 changes, when each screen and advert has already
    // been shown: 120000 KiB rising to 126000 KiB prints +5.0 %.
    std::printf("%s: %d changes, resident memory after 100: %ld KiB, at the end: %ld KiB (%+.1f %%)\n",
                qPrintable(skin), changes, after100, end, after100 ? 100.0 * (end - after100) / after100 : 0.0);
    BenchReport report("bench_skinmemory");
    report.goal("resident growth after 100 changes", after100 ? 100.0 * (end - after100) / after100 : 0.0, 10, "%");
    report.finish();
    // Comes last because forms, pages and view all point into objects of the plug-in.
    ModuleLoader::instance()->unloadPlugin(name);
    return 0;
}
