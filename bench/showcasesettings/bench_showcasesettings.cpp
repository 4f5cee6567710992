// Times construction, first show and a retranslation of the showcase's
// settings editor with its real style sheet, against a plain QDialog holding
// the same widgets and keyboard without a sheet, in the same run.
// Run: build/bench/bench_showcasesettings [rounds]   (QT_QPA_PLATFORM=offscreen)
#include "settingsform.h"
#include "ui_SettingsForm.h"

#include <keyboard.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <array>
#include <cstdio>

#include "../common/benchreport.h"

namespace {

// Build, show with every widget polished and painted once, retranslate (ms).
using Times = std::array<double, 3>;

// Adds its readings to t, so one Times gathers the sums of many rounds. It owns the parentless
// widget that make returns and deletes it after the last reading, which keeps destruction out of
// the figures.
template <class Make, class Retranslate>
void measure(Times& t, Make make, Retranslate retranslate)
{
    QElapsedTimer clock;
    clock.start();
    QWidget* w = make();
    t[0] += clock.nsecsElapsed() / 1e6;
    clock.restart();
    w->show();
    // grab() renders the whole widget tree into a pixmap at once, so layout and painting fall
    // inside this reading even without a visible screen.
    w->grab();
    QCoreApplication::processEvents();
    t[1] += clock.nsecsElapsed() / 1e6;
    clock.restart();
    retranslate(w);
    QCoreApplication::processEvents();
    t[2] += clock.nsecsElapsed() / 1e6;
    delete w;
}

double report(const char* name, const Times& t, int rounds)
{
    // Dividing by rounds turns the sums into averages; the returned total is thus comparable
    // between runs of any length.
    const double total = (t[0] + t[1] + t[2]) / rounds;
    std::printf("%-26s build %7.2f  show %7.2f  retranslate %6.2f  total %7.2f ms\n", name, t[0] / rounds,
                t[1] / rounds, t[2] / rounds, total);
    return total;
}

// Keeps ui beside the dialog so that retranslatePlain can reach it from a bare QWidget pointer.
struct Plain : QDialog
{
    Ui::SettingsForm ui;
};

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    // Has to precede QApplication, which picks its platform plug-in on construction. A value
    // already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number; qMax lifts that to 1, so report never divides by
    // zero.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 20;

    const auto editor = [] {
        auto* form = new SettingsForm;
        form->setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
        return form;
    };
    const auto plain = [] {
        auto* dialog = new Plain;
        dialog->ui.setupUi(dialog);
        // Clears any sheet that setupUi put on the dialog itself.
        dialog->setStyleSheet(QString());
        auto* keyboard = new Keyboard(Keyboard::TextSmall);
        keyboard->setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
        auto* box = new QVBoxLayout(dialog->ui.wKeyboard);
        box->setContentsMargins(0, 0, 0, 0);
        // The layout hands the keyboard to wKeyboard as its child, so deleting the dialog frees it
        // too.
        box->addWidget(keyboard);
        return dialog;
    };
    // These casts are unchecked: each retranslate function must be passed to measure with the make
    // function that builds its type.
    const auto retranslateEditor = [](QWidget* w) { static_cast<SettingsForm*>(w)->updateTranslation(); };
    const auto retranslatePlain = [](QWidget* w) { static_cast<Plain*>(w)->ui.retranslateUi(w); };

    // warm takes one round of each kind and is never reported, so first-use costs stay out of the
    // averages.
    Times warm{}, withSheet{}, without{};
    measure(warm, editor, retranslateEditor);
    measure(warm, plain, retranslatePlain);
    for (int i = 0; i < rounds; ++i) {
        measure(withSheet, editor, retranslateEditor);
        measure(without, plain, retranslatePlain);
    }
    const double ratio = report("editor with its sheet", withSheet, rounds)
                         / report("plain dialog, no sheet", without, rounds);
    std::printf("ratio %.2f (goal: within 3x) %s\n", ratio, ratio <= 3 ? "met" : "missed");
    BenchReport report("bench_showcasesettings");
    report.goal("editor against a plain dialog", ratio, 3);
    return report.finish();
}
