// Times construction, first show and a retranslation of the settings editor
// with its real style sheet, against a plain QDialog holding the same widgets
// and keyboard without a sheet, in the same run.
// Run: build/bench/bench_settingsform [rounds]   (QT_QPA_PLATFORM=offscreen)
#include "ui_SettingsForm17.h"

#include <keyboard.h>
#include <settings/settingsform.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLayout>

#include <cstdio>
#include <functional>

#include "../common/benchreport.h"

namespace {

// Sums in milliseconds over all rounds; print divides them by the number of rounds.
struct Times
{
    double build = 0;
    double show = 0;
    double retranslate = 0;
    double total() const { return build + show + retranslate; }
};

// One round: build, show with every widget polished and painted once, retranslate.
void round(Times& t, const std::function<QWidget*()>& make, const std::function<void(QWidget*)>& retranslate)
{
    QElapsedTimer clock;
    clock.start();
    // The round owns the widget that make returns and deletes it at the end.
    QWidget* w = make();
    t.build += clock.nsecsElapsed() / 1e6;
    clock.restart();
    w->show();
    // grab renders the whole widget tree even on the offscreen platform, and processEvents then
    // handles what the show has posted. Both belong to the show time.
    w->grab();
    QCoreApplication::processEvents();
    t.show += clock.nsecsElapsed() / 1e6;
    clock.restart();
    retranslate(w);
    // Layout and update events posted by the new texts are handled before the clock is read, so
    // their cost is counted here.
    QCoreApplication::processEvents();
    t.retranslate += clock.nsecsElapsed() / 1e6;
    // Outside every timed stretch, so teardown is not measured. For the plain dialog this also
    // frees its ui object through the destroyed signal.
    delete w;
}

void print(const char* name, const Times& t, int rounds)
{
    std::printf("%-28s build %7.2f ms  show %7.2f ms  retranslate %6.2f ms  total %7.2f ms\n", name,
                t.build / rounds, t.show / rounds, t.retranslate / rounds, t.total() / rounds);
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    // Must precede QApplication, which loads the platform plug-in.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 20;

    const auto editor = [] {
        auto* form = new SettingsForm;
        form->setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
        return static_cast<QWidget*>(form);
    };
    const auto plain = [] {
        auto* dialog = new QDialog;
        auto* ui = new Ui::SettingsForm17;
        ui->setupUi(dialog);
        dialog->setStyleSheet(QString());
        auto* keyboard = new Keyboard(Keyboard::TextSmall);
        keyboard->setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
        // addWidget gives the keyboard a parent inside the dialog, so it is deleted with the
        // dialog.
        ui->fKeyboard->layout()->addWidget(keyboard);
        // make hands back only a QWidget, so the ui pointer travels as a property.
        // retranslatePlain must cast it back to exactly this type.
        dialog->setProperty("ui", QVariant::fromValue(static_cast<void*>(ui)));
        // The ui object is no QObject and has no parent to free it. It holds only pointers to the
        // widgets, so deleting it this late touches none of them.
        QObject::connect(dialog, &QObject::destroyed, [ui] { delete ui; });
        return static_cast<QWidget*>(dialog);
    };
    // The cast holds only for widgets made by editor, so the two lambdas must be passed to round
    // as a pair.
    const auto retranslateEditor = [](QWidget* w) { static_cast<SettingsForm*>(w)->updateTranslation(); };
    const auto retranslatePlain = [](QWidget* w) {
        static_cast<Ui::SettingsForm17*>(w->property("ui").value<void*>())->retranslateUi(w);
    };

    // A warm-up round of each.
    Times warm;
    round(warm, editor, retranslateEditor);
    round(warm, plain, retranslatePlain);

    Times withSheet, without;
    // The two sides take turns, so a slow spell of the machine falls on both sums.
    for (int i = 0; i < rounds; ++i) {
        round(withSheet, editor, retranslateEditor);
        round(without, plain, retranslatePlain);
    }
    print("editor with its sheet", withSheet, rounds);
    print("plain dialog, no sheet", without, rounds);
    // Both sums cover the same number of rounds, so their ratio equals that of the means: 300 ms
    // against 120 ms gives 2.5, which meets the goal.
    const double ratio = withSheet.total() / without.total();
    std::printf("ratio %.2f (goal: within 3x) %s\n", ratio, ratio <= 3 ? "met" : "missed");
    BenchReport report("bench_settingsform");
    report.goal("editor against a plain dialog", ratio, 3);
    return report.finish();
}
