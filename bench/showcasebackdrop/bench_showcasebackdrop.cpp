// Times a backdrop dialog of the showcase shown full screen to its first
// painted frame, once with the main window's grab (first of a run) and once
// on the snapshot already taken, against a bare grab() of the main window
// and the paint of the same dialog without backdrop, in the same run.
// Goals: the first within 1.5x of grab plus plain paint, later ones within
// 1.5x of the plain paint.
// Run: build/bench/bench_showcasebackdrop [rounds]   (QT_QPA_PLATFORM=offscreen)
#include <dialogscreens.h>
#include <formsshowcase.h>

#include <interface/abstractmainform.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <cstdio>
#include <functional>

namespace {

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
    page.setParent(nullptr);
    return 0;
}
