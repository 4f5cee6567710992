// Builds each keyboard type many times through Keyboard (the designer file
// read at run time) and through the code uic makes of the same file, and
// times a key press on the text entry screen until its entry line changes.
// Run: build/bench/bench_qdefault [rounds]   (QT_QPA_PLATFORM=offscreen)
#include "ui_keyboard_number.h"
#include "ui_keyboard_text_full.h"
#include "ui_keyboard_text_small.h"

#include <keyboard.h>
#include <wgtpaymenttext.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "../common/benchreport.h"

namespace {

// Form must be a class made by uic with setupUi. The form object holds plain pointers to child
// widgets that belong to w, so w frees them when it leaves scope. Polishing w polishes its
// children too, which makes style work part of the build, and the teardown is timed with it.
template <typename Form>
void buildCompiled()
{
    QWidget w;
    Form form;
    form.setupUi(&w);
    w.ensurePolished();
}

// Mean time in milliseconds of one call to build, which has to create and destroy its widget
// itself. rounds must be at least 1, since it divides the total: 400,000,000 ns over 200 rounds
// gives 2 ms.
double msPerBuild(int rounds, const std::function<void()>& build)
{
    build();   // first build warms caches of both alike
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        build();
    return t.nsecsElapsed() / 1e6 / rounds;
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    // Has to come before QApplication, which picks the platform plug-in in its constructor. A
    // platform named by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and qMax turns that into one round.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 200;

    struct Case
    {
        int type;
        const char* name;
        std::function<void()> compiled;
    };
    // Types 2, 3 and 4 are all measured against the same compiled form.
    const Case cases[] = {{0, "full text", buildCompiled<Ui::keyboard_text_full>},
                          {1, "small text", buildCompiled<Ui::keyboard_text_small>},
                          {2, "number pad (2)", buildCompiled<Ui::keyboard_number>},
                          {3, "number pad (3)", buildCompiled<Ui::keyboard_number>},
                          {4, "number pad (4)", buildCompiled<Ui::keyboard_number>}};
    std::printf("keyboard builds, %d rounds each (ms per keyboard)\n", rounds);
    std::printf("%-16s %10s %10s %8s\n", "type", "loader", "uic", "ratio");
    double worst = 0;
    for (const Case& c : cases) {
        const double loaded = msPerBuild(rounds, [&] {
            Keyboard k(c.type);
            // Only the two text types load layouts, and that work counts towards the loader's
            // time.
            if (c.type < 2)
                k.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN"), QStringLiteral("RU")});
            k.ensurePolished();
        });
        const double compiled = msPerBuild(rounds, c.compiled);
        const double ratio = loaded / compiled;
        worst = std::max(worst, ratio);
        std::printf("%-16s %10.3f %10.3f %8.2f\n", c.name, loaded, compiled, ratio);
    }
    std::printf("worst ratio %.2f (target at most 3)\n", worst);
    BenchReport report("bench_qdefault");
    report.goal("worst keyboard build against uic", worst, 3);

    // A key press until the entry line shows it, and until the screen is drawn again.
    WgtPaymentText screen;
    screen.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
    screen.show();
    // Presses are timed only once the window is exposed. If that fails, a failed check is reported
    // and the program ends with 1.
    if (!QTest::qWaitForWindowExposed(&screen)) {
        std::fprintf(stderr, "the entry screen was not shown\n");
        report.check("entry screen shown", false);
        report.finish();
        return 1;
    }
    QLineEdit* line = screen.findChild<QLineEdit*>(QStringLiteral("leField"));
    QPushButton* key = screen.findChild<QPushButton*>(QStringLiteral("pb_2_1"));
    QList<double> change, drawn;
    QElapsedTimer t;
    qint64 changedAt = 0;
    // Runs inside mouseClick, before it returns, so changedAt is read from the clock that was
    // started just before the press.
    QObject::connect(line, &QLineEdit::textChanged, [&] { changedAt = t.nsecsElapsed(); });
    for (int i = 0; i < rounds; ++i) {
        // Clearing before the clock starts keeps the entry short without adding to a sample.
        if (line->text().size() > 20)
            line->clear();
        t.start();
        QTest::mouseClick(key, Qt::LeftButton);
        // repaint draws at once instead of waiting for the event loop, so the drawn time includes
        // the painting.
        screen.repaint();
        drawn << t.nsecsElapsed() / 1e6;
        change << changedAt / 1e6;
    }
    std::sort(change.begin(), change.end());
    std::sort(drawn.begin(), drawn.end());
    // Expects a sorted, non-empty list. With 50 samples the median is index 25 and 99% is index
    // 49, the last one; qMin keeps a p of 1 inside the list.
    auto pct = [](const QList<double>& v, double p) { return v.at(qMin(v.size() - 1, int(v.size() * p))); };
    std::printf("key press to entry line change: median %.3f ms, 99%% %.3f ms (frame 16 ms)\n", pct(change, 0.5),
                pct(change, 0.99));
    std::printf("key press to screen drawn:      median %.3f ms, 99%% %.3f ms (frame 16 ms)\n", pct(drawn, 0.5),
                pct(drawn, 0.99));
    report.goal("key press to screen drawn, 99%", pct(drawn, 0.99), 16, "ms");
    report.finish();
    return 0;
}
