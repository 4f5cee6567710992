// Many HTML payments in one kiosk run, as a day of a kiosk has them: the
// plug-in file loaded, the provider's page (images and a script) shown in its
// web view, finished by the page, the file unloaded. Prints the resident
// memory after the 5th and the last payment, and the same for one web view
// loading the page that many times.

#include <support/fakeforms.h>
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/paymentdata.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/paymentbase.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

#include <cstdio>
#include <unistd.h>

#include "../common/benchreport.h"

namespace {

// The second field of statm counts resident pages: 25000 pages of 4096 bytes give 100000 KiB. An
// unreadable file or a short line gives 0, which the percentages in main take as no base.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Tests done() before handling events, so a condition already met returns at once. After ms it
// stops and tests once more, so a condition met in the last slice still counts.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// File names are appended to folder as they stand, so it has to end with a separator. The page is
// named after the provider id that main sets, 1234.
void writePages(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < 4; ++i) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 80, 200, 200));
        // The temporary painter is destroyed at the end of this statement, so painting has ended
        // before the image is saved.
        QPainter(&image).drawEllipse(50, 50, 300, 200);
        image.save(folder + QStringLiteral("img%1.png").arg(i));
    }
    QFile page(folder + QStringLiteral("1234.html"));
    page.open(QIODevice::WriteOnly);
    // The div is empty until the script has run and then holds 2000, one digit per turn of its
    // loop; main waits for that text.
    page.write("<html><body><h1>Pay</h1><img src='img0.png'><img src='img1.png'><img src='img2.png'><img src='img3.png'>"
               "<div id='out'></div><script>var s = ''; for (var i = 0; i < 2000; ++i) s += i % 10;"
               "document.getElementById('out').textContent = s.length;</script></body></html>");
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QApplication app(argc, argv);
    const int payments = argc > 1 ? QByteArray(argv[1]).toInt() : 50;
    TempAppRoot root;
    const QString folder = ApplicationPaths::getInstance()->payHelpPath();
    writePages(folder);
    FakeForms forms;
    forms.init();

    long afterFifth = 0;
    for (int i = 1; i <= payments; ++i) {
        const QString file = QStringLiteral("payment/html.plugin.dll");
        auto* plugin = qobject_cast<PaymentBase*>(ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile(file)));
        if (!plugin) {
            std::fprintf(stderr, "html.plugin not loaded (TARVIK_PLUGINS?)\n");
            return 1;
        }
        // The plug-in gets the address of this local, which lives until the end of the loop body,
        // after the unload.
        PaymentData data;
        data.provider.id = QStringLiteral("1234");
        plugin->init(nullptr, &forms, nullptr, false);
        plugin->setPaymentData(&data);
        plugin->prepareToStart();
        bool done = false;
        // Connected before the step starts, so a signal sent during goToStep is not missed.
        QObject::connect(plugin, &PaymentBase::finished, [&] { done = true; });
        plugin->goToStep(PAYMENT_STEP_ENTERDATA, true);
        QWebView* view = nullptr;
        QMetaObject::invokeMethod(plugin, "view", Q_RETURN_ARG(QWebView*, view));
        // The address alone does not show that the script ran, so the text in the div is awaited
        // too.
        if (!waitFor([&] { return view->url().toString().endsWith(QLatin1String("1234.html")) && !view->page()->mainFrame()->findFirstElement("#out").toPlainText().isEmpty(); })) {
            std::fprintf(stderr, "page %d not shown\n", i);
            return 1;
        }
        view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("formExtractor.finish()"));
        waitFor([&] { return done; });
        ModuleLoader::instance()->unloadPlugin(file);
        // processEvents leaves deferred deletions alone when no event loop runs. Without this
        // line, objects given to deleteLater would pile up and count as growth.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Read after the clean-up. What the first payments allocate once is already in this base;
        // with fewer than five payments it stays 0 and the growth prints as 0.0.
        if (i == 5)
            afterFifth = residentKiB();
    }
    const long afterLast = residentKiB();

    // One view loading the page as often.
    long viewFifth = 0;
    {
        QWebView view;
        for (int i = 1; i <= payments; ++i) {
            bool loaded = false;
            auto c = QObject::connect(&view, &QWebView::loadFinished, [&] { loaded = true; });
            view.load(QUrl::fromLocalFile(folder + QStringLiteral("1234.html")));
            waitFor([&] { return loaded; });
            // The lambda holds a reference to this turn's flag, so the connection must end before
            // the flag does.
            QObject::disconnect(c);
            if (i == 5)
                viewFifth = residentKiB();
        }
    }
    const long viewLast = residentKiB();
    std::printf("html payments: %d; resident after the 5th %ld KiB, after the last %ld KiB (%+.1f %%)\n", payments,
                afterFifth, afterLast, afterFifth ? 100.0 * (afterLast - afterFifth) / afterFifth : 0.0);
    std::printf("one web view: resident after the 5th load %ld KiB, after the last %ld KiB (%+.1f %%)\n", viewFifth,
                viewLast, viewFifth ? 100.0 * (viewLast - viewFifth) / viewFifth : 0.0);
    BenchReport report("bench_htmlpay");
    // Growth from 100000 to 105000 KiB is 5 %, within the limit of 10. The web view's growth is
    // only a note beside it.
    report.goal("resident growth from the 5th to the last payment",
                afterFifth ? 100.0 * (afterLast - afterFifth) / afterFifth : 0.0, 10, "%");
    report.note("one web view " + BenchReport::figure(viewFifth ? 100.0 * (viewLast - viewFifth) / viewFifth : 0.0, "%"));
    report.finish();
    return 0;
}
