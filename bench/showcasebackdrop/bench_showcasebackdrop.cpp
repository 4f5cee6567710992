// Times a backdrop dialog of the showcase shown full screen to its first
// painted frame, once with the main window's grab (first of a run) and once
// on the snapshot already taken, against a bare grab() of the main window
// and the paint of the same dialog without backdrop, in the same run.
// Goals: the first within 1.5x of grab plus plain paint, later ones within
// 1.5x of the plain paint.
// Then the memory over many runs of backdrop dialogs between screen changes:
// the resident size after the last run against its size after 100 (goal:
// within 10 %).
// Run: build/bench/bench_showcasebackdrop [rounds] [dialog runs]   (QT_QPA_PLATFORM=offscreen)
#include <dialogscreens.h>
#include <formsshowcase.h>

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
#include <QLabel>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double msPer(int rounds, const std::function<void()>& prepare, const std::function<void()>& step)
{
    prepare();
    step();
    double total = 0;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        step();
        total += t.nsecsElapsed() / 1e6;
    }
    return total / rounds;
}

}

int main(int argc, char** argv)
{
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

    const double grab = msPer(rounds, [] {}, [main] { main->grab(); });
    const double paint = msPer(rounds, [] {}, [&plain] { plain.grab(); });
    const double first = msPer(rounds, [&] { forms.setAndShowCentralWidget(&page); },
                               [&] {
                                   forms.showWidgetFullScreen(question);
                                   question->grab();
                               });
    const double later = msPer(rounds, [&] { forms.showWidgetFullScreen(forms.wgtProgress); },
                               [&] {
                                   forms.showWidgetFullScreen(question);
                                   question->grab();
                               });
    std::printf("grab of the main window   %8.3f ms\n", grab);
    std::printf("plain dialog paint        %8.3f ms\n", paint);
    std::printf("first backdrop dialog     %8.3f ms   ratio %.2f to grab + paint (goal <= 1.5)\n", first,
                first / (grab + paint));
    std::printf("later backdrop dialog     %8.3f ms   ratio %.2f to paint (goal <= 1.5)\n", later, later / paint);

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
    page.setParent(nullptr);
    return 0;
}
