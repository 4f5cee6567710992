// Times a backdrop dialog of the showcase shown full screen to its first
// painted frame, once with the main window's grab (first of a run) and once
// on the snapshot already taken, against a bare grab() of the main window
// and the paint of the same dialog without backdrop, in the same run.
// Goals: the first within 1.5x of grab plus plain paint, later ones within
// 1.5x of the plain paint.
// Then the memory over many runs of backdrop dialogs between screen changes:
// the resident size after the last run against its size after 100 (goal:
// within 10 %).
// The backdrop's look is compared with the main window grabbed through a
// blur effect of the same radius (the look the backdrop keeps).
// Run: build/bench/bench_showcasebackdrop [rounds] [dialog runs] [folder for backdrop.png and effect.png]
//      with QT_QPA_PLATFORM=offscreen (its screen is 800x600, so are the
//      windows), or under xvfb-run -s "-screen 0 1280x1024x24" for the
//      kiosk's size (showing a window then costs the X server's round trips).
#include <backdropblur.h>
#include <dialogscreens.h>
#include <formsshowcase.h>
#include <myeventfilter.h>

#include <interface/abstractmainform.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsBlurEffect>
#include <QLabel>

#include "../common/benchreport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// How far the backdrop strays from the blur effect's look, per channel: the
// mean, the largest difference, and the largest away from the 48-pixel band
// at the edges where the effect's fade over its padding lands.
void compareLooks(const QImage& ours, const QImage& effect)
{
    const QImage a = ours.convertToFormat(QImage::Format_RGB32);
    const QImage b = effect.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) {
        std::printf("look against the blur effect: sizes differ\n");
        return;
    }
    double sum = 0;
    int most = 0, inner = 0;
    const int band = 48;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = qMax(qAbs(qRed(pa[x]) - qRed(pb[x])),
                               qMax(qAbs(qGreen(pa[x]) - qGreen(pb[x])), qAbs(qBlue(pa[x]) - qBlue(pb[x]))));
            sum += d;
            most = qMax(most, d);
            if (x >= band && y >= band && x < a.width() - band && y < a.height() - band)
                inner = qMax(inner, d);
        }
    }
    std::printf("look against the blur effect: mean %.2f, largest %d, largest inside %d (of 255)\n",
                sum / (double(a.width()) * a.height()), most, inner);
}

// The median of the rounds: the machine is shared, and a round that another
// program held up says nothing of this one.
double msPer(int rounds, const std::function<void()>& prepare, const std::function<void()>& step)
{
    prepare();
    step();
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        step();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QApplication app(argc, argv);
    TempAppRoot root;
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50;
    FormsShowcase forms;
    forms.init();
    QLabel page(QStringLiteral("<h1>Main menu</h1>"));
    page.setStyleSheet(QStringLiteral("background: white; font-size: 40pt;"));
    forms.setAndShowCentralWidget(&page);
    QWidget* main = forms.mainForm;
    QWidget* question = forms.wgtQuestion;
    WgtQuestion plain;
    plain.resize(question->size());

    // The look: the backdrop against the window grabbed through a blur
    // effect of the same radius in its performance mode.
    const QImage ours = BackdropBlur::blurredGrab(main, FormsShowcase::backdropBlurRadius).toImage();
    auto* effect = new QGraphicsBlurEffect;
    effect->setBlurRadius(FormsShowcase::backdropBlurRadius);
    effect->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    main->setGraphicsEffect(effect);
    const QImage theirs = main->grab().toImage();
    const double effectGrab = msPer(rounds, [] {}, [main] { main->grab(); });
    main->setGraphicsEffect(nullptr);
    compareLooks(ours, theirs);
    if (argc > 3) {
        ours.save(QStringLiteral("%1/backdrop.png").arg(QString::fromLocal8Bit(argv[3])));
        theirs.save(QStringLiteral("%1/effect.png").arg(QString::fromLocal8Bit(argv[3])));
    }

    // The timings on the window as the screen shows it.
    forms.setAndShowCentralWidget(&page);
    QCoreApplication::processEvents();
    std::printf("main window %dx%d\n", main->width(), main->height());
    const double grab = msPer(rounds, [] {}, [main] { main->grab(); });
    const int shrink = BackdropBlur::shrink;
    const double smallGrab = msPer(rounds, [] {}, [&] { BackdropBlur::smallGrab(main, shrink); });
    const QImage small = BackdropBlur::smallGrab(main, shrink);
    const double blur = msPer(rounds, [] {}, [&] {
        BackdropBlur::blurSmall(small, main->size(), FormsShowcase::backdropBlurRadius, shrink);
    });
    const double paint = msPer(rounds, [] {}, [&plain] { plain.grab(); });
    const double first = msPer(rounds, [&] { forms.setAndShowCentralWidget(&page); },
                               [&] {
                                   forms.showWidgetFullScreen(question);
                                   question->grab();
                               });
    // The switch from the main window to the dialog without its backdrop:
    // the part of the first frame that any dialog shown there costs.
    forms.backdrop()->unregisterWidget(question);
    const double switched = msPer(rounds, [&] { forms.setAndShowCentralWidget(&page); },
                                  [&] {
                                      forms.showWidgetFullScreen(question);
                                      question->grab();
                                  });
    forms.backdrop()->registerWidget(question);
    const double later = msPer(rounds, [&] { forms.showWidgetFullScreen(forms.wgtProgress); },
                               [&] {
                                   forms.showWidgetFullScreen(question);
                                   question->grab();
                               });
    std::printf("grab of the main window   %8.3f ms\n", grab);
    std::printf("  through the blur effect %8.3f ms\n", effectGrab);
    std::printf("  at 1/%d of the size      %8.3f ms, its blur %.3f ms\n", shrink, smallGrab, blur);
    std::printf("plain dialog paint        %8.3f ms\n", paint);
    std::printf("first backdrop dialog     %8.3f ms   ratio %.2f to grab + paint (goal <= 1.5)\n", first,
                first / (grab + paint));
    std::printf("  the same switch without backdrop %.3f ms: the backdrop adds %.3f ms\n", switched, first - switched);
    std::printf("later backdrop dialog     %8.3f ms   ratio %.2f to paint (goal <= 1.5)\n", later, later / paint);
    BenchReport report("bench_showcasebackdrop");
    report.goal("first dialog against grab + paint", first / (grab + paint), 1.5);
    report.goal("later dialog against paint", later / paint, 1.5);

    // A run: a screen change (a new snapshot), then two or three dialogs on
    // it, each painted and its events handled, as a payment shows them.
    const int runs = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 1000;
    const QList<QWidget*> screens = {&page, static_cast<QWidget*>(forms.wgtSelect),
                                     static_cast<QWidget*>(forms.wgtProviderGroup),
                                     static_cast<QWidget*>(forms.wgtTarvik)};
    const QList<QWidget*> dialogs = {question, static_cast<QWidget*>(forms.wgtProgress),
                                     static_cast<QWidget*>(forms.wgtComplete),
                                     static_cast<QWidget*>(forms.wgtChangeProvider)};
    long after100 = 0;
    for (int i = 1; i <= runs; ++i) {
        forms.setAndShowCentralWidget(screens.at(i % screens.size()));
        QCoreApplication::processEvents();
        for (int d = 0; d < 2 + i % 2; ++d) {
            QWidget* dialog = dialogs.at((i + d) % dialogs.size());
            forms.showWidgetFullScreen(dialog);
            dialog->grab();
            QCoreApplication::processEvents();
        }
        if (i == 100)
            after100 = residentKiB();
    }
    const long end = residentKiB();
    std::printf("%d dialog runs: resident after 100 %ld KiB, at the end %ld KiB (%+.1f %%, goal within 10 %%)\n",
                runs, after100, end, after100 ? 100.0 * (end - after100) / after100 : 0.0);
    report.goal("resident growth after 100 runs", after100 ? 100.0 * (end - after100) / after100 : 0.0, 10, "%");
    report.finish();
    page.setParent(nullptr);
    return 0;
}
