#include "cassettetiles.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace {

struct Pair
{
    QWidget* room;
    QLabel* name;
    QLabel* sum;
};

QList<Pair> shownPairs(QWidget* window)
{
    QList<Pair> pairs;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool tile = qstrcmp(w->metaObject()->className(), "CassetteView") == 0;
        const bool header = w->objectName() == QLatin1String("frameHeader");
        if ((!tile && !header) || !w->isVisibleTo(window))
            continue;
        auto* name = w->findChild<QLabel*>(QStringLiteral("labelName"), Qt::FindDirectChildrenOnly);
        auto* sum = w->findChild<QLabel*>(QStringLiteral("labelSumm"), Qt::FindDirectChildrenOnly);
        if (name && sum && w->layout())
            pairs.append({w, name, sum});
    }
    return pairs;
}

bool under(const Pair& p)
{
    return p.sum->y() >= p.name->y() + p.name->height();
}

}

namespace CassetteTiles {

QStringList misplacedSums(QWidget* window)
{
    QStringList wrong;
    for (const Pair& p : shownPairs(window)) {
        const int beside = p.name->sizeHint().width() + p.room->layout()->spacing() + p.sum->sizeHint().width();
        const int room = p.room->contentsRect().width();
        if (under(p) == (beside <= room))
            wrong << QStringLiteral("the sum of \"%1\" lies %2 its name: both need %3 px side by side in %4")
                         .arg(p.name->text(), under(p) ? QStringLiteral("under") : QStringLiteral("beside"))
                         .arg(beside)
                         .arg(room);
    }
    return wrong;
}

int sumsUnderNames(QWidget* window)
{
    int count = 0;
    for (const Pair& p : shownPairs(window))
        count += under(p);
    return count;
}

QStringList outOfView(QWidget* window, const QStringList& titles)
{
    auto* list = window->findChild<QScrollArea*>(QStringLiteral("scrollCassetteGroupList"));
    if (!list)
        return {QStringLiteral("no cassette list")};
    QWidget* view = list->viewport();
    QStringList out;
    for (const QString& title : titles) {
        QWidget* tile = nullptr;
        for (const Pair& p : shownPairs(window))
            if (p.name->text() == title && p.room->objectName() != QLatin1String("frameHeader"))
                tile = p.room;
        if (!tile) {
            out << QStringLiteral("no tile \"%1\"").arg(title);
            continue;
        }
        const QRect inView(tile->mapTo(view, QPoint(0, 0)), tile->size());
        if (!view->rect().contains(inView))
            out << QStringLiteral("the tile \"%1\" lies at %2,%3 %4x%5 in a view of %6x%7")
                       .arg(title)
                       .arg(inView.x())
                       .arg(inView.y())
                       .arg(inView.width())
                       .arg(inView.height())
                       .arg(view->width())
                       .arg(view->height());
    }
    return out;
}

}
