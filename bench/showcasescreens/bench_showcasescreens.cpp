// Times a page switch of the showcase's main menu and group page (eight
// tiles refilled and painted) against painting the same eight HTML faces
// with QTextDocument alone, and a search keystroke with 3000 providers and
// logos (about 500 matching) to the painted strip against the same items in
// a bare QListWidget without icons. Goal: within 2x of the bare work.
// Run: build/bench/bench_showcasescreens [rounds]   (QT_QPA_PLATFORM=offscreen)
#include <customerscreens.h>
#include <providersearchform.h>
#include <showcaselook.h>
#include <wgtprovidergroup.h>
#include <wgtselect.h>

#include <common/applicationpaths.h>
#include <interface/paymentdatarows.h>
#include <support/tempapproot.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTextDocument>

#include "../common/benchreport.h"

#include <cstdio>
#include <functional>

namespace {

// The mean of the fastest of five batches: on a shared, loaded machine the
// slower batches measure the neighbours, for both sides alike.
double msPer(int rounds, const std::function<void(int)>& step)
{
    step(0);
    double best = 0;
    int i = 1;
    for (int batch = 0; batch < 5; ++batch) {
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < rounds; ++n)
            step(i++);
        const double ms = t.nsecsElapsed() / 1e6 / rounds;
        if (batch == 0 || ms < best)
            best = ms;
    }
    return best;
}

// The eight faces drawn by a bare QTextDocument into tiles of the size.
void paintFaces(const QStringList& faces, QSize tile)
{
    QImage image(tile, QImage::Format_ARGB32_Premultiplied);
    for (const QString& face : faces) {
        image.fill(Qt::white);
        QPainter p(&image);
        QTextDocument doc;
        doc.setHtml(face);
        doc.setTextWidth(tile.width());
        doc.drawContents(&p);
    }
}

BenchReport g_report("bench_showcasescreens");

void report(const char* what, double own, double bare)
{
    std::printf("%-28s %8.3f ms   bare %8.3f ms   ratio %.2f (goal <= 2)\n", what, own, bare, own / bare);
    g_report.goal(what, own / bare, 2);
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 100;
    ShowcaseLook::loadFonts();
    TempAppRoot root;
    const QString logos = ApplicationPaths::getInstance()->logosPath();
    QDir().mkpath(logos);
    QImage logo(180, 100, QImage::Format_ARGB32);
    logo.fill(QColor(40, 90, 200));

    // Main menu: sixteen groups, two pages.
    QList<Group> groups;
    for (int i = 1; i <= 16; ++i) {
        Group g;
        g.id = i;
        g.name = QStringLiteral("Group %1").arg(i);
        logo.save(logos + QStringLiteral("group_%1.png").arg(i));
        groups << g;
    }
    WgtSelect menu;
    menu.resize(1280, 810);
    menu.show();
    menu.setProviderGroups(groups);
    const QSize menuTile = menu.findChild<QWidget*>(QStringLiteral("pb1"))->size();
    // The tiles' area is what a page switch repaints; the bare side paints
    // the faces alone, so neither side paints the header and bars.
    QWidget* menuTiles = menu.findChild<QWidget*>(QStringLiteral("widgetContent"));
    const double menuOwn = msPer(rounds, [&](int i) {
        if (i % 2)
            menu.onNextPageClick();
        else
            menu.onPrevPageClick();
        menuTiles->grab();
    });
    QStringList menuFaces;
    for (int i = 1; i <= 8; ++i)
        menuFaces << CustomerScreens::tileFace(Interface::groupLogoPath(QString::number(i)), groups.at(i - 1).name);
    const double menuBare = msPer(rounds, [&](int) { paintFaces(menuFaces, menuTile); });
    report("main menu page switch", menuOwn, menuBare);

    // Group page: sixteen entries, two pages.
    QList<OnePrvGrp> entries;
    for (int i = 1; i <= 16; ++i) {
        OnePrvGrp e;
        e.id = QString::number(1000 + i);
        e.name = QStringLiteral("Provider %1").arg(i);
        e.isGroup = i % 5 == 0;
        logo.save(logos + e.id + QStringLiteral(".png"));
        entries << e;
    }
    WgtProviderGroup page;
    page.resize(1280, 810);
    page.show();
    page.setProviders(7, entries, QStringLiteral("Utilities"), 1);
    const QSize pageTile = page.findChild<QWidget*>(QStringLiteral("pb1"))->size();
    QWidget* pageTiles = page.findChild<QWidget*>(QStringLiteral("widgetContent"));
    const double pageOwn = msPer(rounds, [&](int i) {
        if (i % 2)
            page.onNextPage();
        else
            page.onPrevPage();
        pageTiles->grab();
    });
    QStringList pageFaces;
    for (int i = 0; i < 8; ++i)
        pageFaces << CustomerScreens::tileFace(Interface::providerLogoPath(entries.at(i).id),
                                               CustomerScreens::tileText(entries.at(i).name));
    const double pageBare = msPer(rounds, [&](int) { paintFaces(pageFaces, pageTile); });
    report("group page switch", pageOwn, pageBare);

    // Search: 3000 providers with logos; "Kx" matches about 500 of them.
    QList<Provider> providers;
    QStringList matching;
    for (int i = 0; i < 3000; ++i) {
        Provider p;
        p.id = QString::number(20000 + i);
        p.name = (i % 6 == 0 ? QStringLiteral("Kx provider %1") : QStringLiteral("Other %1")).arg(i);
        logo.save(logos + p.id + QStringLiteral(".png"));
        if (i % 6 == 0)
            matching << p.name;
        providers << p;
    }
    ProviderSearchForm search;
    search.setProviders(providers, PaymentAttributeList());
    search.resize(1280, 1024);
    search.show();
    auto* strip = search.findChild<QListWidget*>(QStringLiteral("lwScroll"));
    const double searchOwn = msPer(rounds / 10 + 1, [&](int) {
        search.reset();
        search.onKeyClicked(QStringLiteral("Kx"));
        strip->grab();
    });
    QListWidget bare;
    bare.setViewMode(QListView::IconMode);
    bare.setWrapping(false);
    bare.resize(strip->size());
    bare.show();
    const double searchBare = msPer(rounds / 10 + 1, [&](int) {
        bare.clear();
        for (const QString& name : matching)
            bare.addItem(name);
        bare.grab();
    });
    std::printf("(%d matching)\n", int(matching.size()));
    report("search keystroke", searchOwn, searchBare);
    g_report.finish();
    return 0;
}
