// The bill list with 200 fines: setBills, laid out and painted, then scrolled
// to the last row and painted again, against a QListWidget of the same row
// texts doing the same, in one run. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_billlist [rounds]
#include "billlistvariants.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

#include "../common/benchreport.h"

namespace {
// Sets the size of the data and is also what ownList checks the filled list against.
const int Bills = 200;

// Builds the same data in each run. Bill 3, for example, has number 1881077000003, date 4 January
// 2026, amount 530 and, as 3 divides by 3, a 50 discount until 24 January. Bills not divisible by
// 3 keep the discount fields unset, so both kinds of row are drawn.
GibddBillList bills()
{
    GibddBillList list;
    for (int i = 0; i < Bills; ++i) {
        GibddBill b;
        b.number = QStringLiteral("1881077%1").arg(i, 6, 10, QLatin1Char('0'));
        b.date = QDate(2026, 1, 1).addDays(i);
        b.expireDate = b.date.addDays(60);
        b.amount = 500 + i * 10;
        b.supplierName = QStringLiteral("Traffic police department %1").arg(i % 7);
        b.supplierBankName = QStringLiteral("Treasury bank");
        b.billFor = QStringLiteral("Speeding, camera %1").arg(i);
        b.treasureBranch = QStringLiteral("Branch %1").arg(i % 11);
        if (i % 3 == 0) {
            b.discountSize = QStringLiteral("50");
            b.discountDate = b.date.addDays(20);
        }
        list << b;
    }
    return list;
}

// Pending show and layout events go first, so that repaint(), which draws at once, sees the final
// geometry.
void paint(QWidget* w)
{
    QApplication::processEvents();
    w->repaint();
}

// Sorts its own copy and needs at least one value. For an even count it takes the upper middle
// one: of 20 values, index 10, the eleventh smallest.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The empty list is shown and painted before the clock starts, so the figure covers filling,
// painting and scrolling but not construction.
double ownList(const GibddBillList& data)
{
    DefaultBillList list;
    list.setCurrencyId(643);
    list.resize(1280, 904);
    list.show();
    paint(&list);
    QElapsedTimer t;
    t.start();
    list.setBills(data);
    const double set = t.nsecsElapsed() / 1e6;
    paint(&list);
    const double shown = t.nsecsElapsed() / 1e6;
    // set and shown are readings of one running clock, hence the first paint is their difference.
    if (qEnvironmentVariableIsSet("BENCH_PHASES")) {
        int visible = 0;
        for (auto* row : list.items())
            visible += row->isVisible() ? 1 : 0;
        std::fprintf(stderr, "setBills %.1f ms, first paint %.1f ms, %d rows shown\n", set, shown - set, visible);
    }
    // Relies on the list holding a QScrollArea with exactly this object name; the result is used
    // without a test.
    QScrollBar* bar = list.findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
    bar->setValue(bar->maximum());
    paint(&list);
    const double ms = t.nsecsElapsed() / 1e6;
    // Guards against a fast figure from a list that showed nothing: no scroll range or a wrong row
    // count prints a warning, though the time is still returned.
    if (bar->maximum() <= 0 || list.items().size() != Bills)
        std::fprintf(stderr, "bill list did not fill: %d rows, scroll %d\n", int(list.items().size()), bar->maximum());
    return ms;
}

double listWidget(const GibddBillList& data)
{
    QListWidget list;
    list.resize(1280, 904);
    list.show();
    paint(&list);
    QElapsedTimer t;
    t.start();
    for (const GibddBill& b : data) {
        // Giving the list as parent inserts the item and lets the list own it. The first arg call
        // fills %1 and %2 together.
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3 RUB  %4")
                                             .arg(b.number, b.date.toString(QStringLiteral("dd.MM.yyyy")))
                                             .arg(b.amount)
                                             .arg(b.discountSize),
                                         &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // At 80 pixels a row, 200 rows take 16000 pixels against a window of 904, so scrolling to
        // the end really moves the view.
        item->setSizeHint(QSize(1200, 80));
    }
    paint(&list);
    list.scrollToBottom();
    paint(&list);
    return t.nsecsElapsed() / 1e6;
}
}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20;
    const GibddBillList data = bills();
    ownList(data);   // warm-up: fonts, styles, images
    listWidget(data);
    QList<double> own, reference;
    // The two lists take turns, so a change in machine load affects both medians alike.
    for (int i = 0; i < rounds; ++i) {
        own << ownList(data);
        reference << listWidget(data);
    }
    const double a = median(own), b = median(reference);
    std::printf("setBills(%d) + scroll to end: bill list %.2f ms, QListWidget %.2f ms (medians of %d), ratio %.2f "
                "(goal at most 5)\n",
                Bills, a, b, rounds, a / b);
    BenchReport report("bench_billlist");
    report.goal("bill list against QListWidget", a / b, 5);
    report.finish();
    return 0;
}
