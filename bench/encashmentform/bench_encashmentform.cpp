// setCassetteGroups with 4 groups of 5 cassettes against building as many
// plain frames with two labels, and a switch of history row with its report
// page against setHtml of the same page into a bare QWebView.
// Run: build/bench/bench_encashmentform [rounds]   (QT_QPA_PLATFORM=offscreen)
#include <servicescreens/encashment/newencashmentform.h>

#include <common/casseteoperation.h>
#include <common/user.h>
#include <support/fakecassette.h>
#include <support/tempapproot.h>

#include "../common/benchreport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWebView>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int groups = 4;
const int perGroup = 5;

// Mean milliseconds of one round. Round 0 runs before the timer starts, so one-time costs such as
// first layout or font loading stay out of the mean, and the timed rounds get the indices 1 to
// rounds.
double msPerRound(int rounds, const std::function<void(int)>& round)
{
    round(0);
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= rounds; ++i)
        round(i);
    return t.nsecsElapsed() / 1e6 / rounds;
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    // The platform plug-in is picked while QApplication is constructed, so the default has to be
    // in the environment before that. A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and qMax lifts that to 1, so msPerRound does not
    // divide by zero.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 100;
    TempAppRoot root;
    root.storeDefaultSettings();

    // Owns the fakes. The groups below hold only bare pointers to them, so this vector stands
    // before the form and is destroyed after it. Through unique_ptr a growing vector moves the
    // pointers, not the cassettes.
    std::vector<std::unique_ptr<FakeCassette>> cassettes;
    QList<CassetteGroup> list;
    for (int g = 0; g < groups; ++g) {
        CassetteList members;
        for (int c = 0; c < perGroup; ++c) {
            cassettes.emplace_back(new FakeCassette);
            // Ids stay distinct while a group has at most 10 cassettes: cassette 3 of group 2 gets
            // 23 and holds 4 notes of 100.
            cassettes.back()->init(g * 10 + c, QStringLiteral("Cassette %1").arg(c),
                                   BanknoteCountList(Banknote(Banknote::Note, 100, 643), c + 1));
            members << cassettes.back().get();
        }
        list << CassetteGroup(QStringLiteral("Device %1").arg(g), members);
    }

    NewEncashmentForm form;
    form.resize(1280, 1024);
    form.show();
    const double tiles = msPerRound(rounds, [&](int) {
        form.setCassetteGroups(list);
        form.ensurePolished();
        QCoreApplication::processEvents();
    });

    QWidget host;
    auto* hostLayout = new QVBoxLayout(&host);
    host.resize(1280, 1024);
    host.show();
    const double frames = msPerRound(rounds, [&](int) {
        // takeAt hands the item over without deleting its widget, so both are deleted here. The
        // frame takes its labels and its row layout with it.
        while (QLayoutItem* item = hostLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // One frame for each cassette and one more for each group: 4 * (5 + 1) = 24.
        for (int i = 0; i < groups * (perGroup + 1); ++i) {
            auto* f = new QFrame(&host);
            auto* row = new QHBoxLayout(f);
            row->addWidget(new QLabel(QStringLiteral("Cassette"), f));
            row->addWidget(new QLabel(QStringLiteral("500.00"), f));
            hostLayout->addWidget(f);
        }
        host.ensurePolished();
        QCoreApplication::processEvents();
    });

    // History: each row asks for its page and gets it at once.
    QList<ServiceOperationEntry> entries;
    for (int i = 0; i < 10; ++i) {
        ServiceOperationEntry e;
        e.serviceId = i + 1;
        e.startDate = QDateTime::currentDateTime().addDays(-i - 1);
        e.endDate = QDateTime::currentDateTime().addDays(-i);
        e.collector.name = QStringLiteral("Collector");
        entries << e;
    }
    StatisticOnCassetteId statistic;
    // The shift gives the nominals 50, 100, 200, 400 and 800, then 50, 100 and 200 again, so eight
    // entries cover five nominals with counts from 1 to 8.
    for (int n = 0; n < 8; ++n)
        statistic.add(1, User::Customer, CasseteOperation::In,
                      BanknoteCount(Banknote(Banknote::Note, 50 << (n % 5), 643), n + 1));
    const BanknoteCountList after = BanknoteCountList(Banknote(Banknote::Note, 100, 643), 12);
    // Ids start at 1 and rows at 0, so id 3 answers with entries[2]; value() returns a default
    // entry for an id outside the list. Connected before the list is filled, so a request raised
    // by the filling is answered too.
    QObject::connect(&form, &AbstractNewEncashmentForm::needServiceInfo, [&](qlonglong id) {
        form.setServiceOperationStatistic(entries.value(int(id) - 1), statistic, StatisticOnTransactionType(), after);
    });
    form.setCurrentStateTab(false);
    form.setServiceOperationList(entries);
    // Found by object name: findChild returns null for any other, so a rename in the form must be
    // repeated here.
    auto* history = form.findChild<QListWidget*>(QStringLiteral("lwHistory"));
    const double rows = msPerRound(rounds, [&](int i) {
        // Neighbouring rounds differ by one row, and round 10 wraps to row 0. Setting the row that
        // is already current would emit no change and time nothing.
        history->setCurrentRow(i % entries.size());
        QCoreApplication::processEvents();
    });

    const QString page = NewEncashmentForm::serviceOperationReport(entries.first(), statistic.getSummaryStatistic(),
                                                                   after);
    QWebView bare;
    bare.resize(900, 700);
    bare.show();
    const double web = msPerRound(rounds, [&](int) {
        bare.setHtml(page, QUrl());
        QCoreApplication::processEvents();
    });

    std::printf("setCassetteGroups %dx%d: %.3f ms; %d plain frames: %.3f ms; ratio %.2f\n", groups, perGroup, tiles,
                groups * (perGroup + 1), frames, tiles / frames);
    std::printf("history row with report page: %.3f ms; bare setHtml: %.3f ms; ratio %.2f\n", rows, web, rows / web);
    BenchReport report("bench_encashmentform");
    report.goal("setCassetteGroups against plain frames", tiles / frames, 2);
    report.goal("history row against bare setHtml", rows / web, 2);
    report.finish();
    return 0;
}
