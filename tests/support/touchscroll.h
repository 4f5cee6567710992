#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QAbstractItemModel>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

// A scroll bar worked as a finger works it: its handle found where its style
// draws it and dragged by a press, moves and a release, the mouse events
// the platform makes of a touch the bar does not take itself.

inline QStyleOptionSlider scrollBarOption(const QScrollBar* bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    return opt;
}

// In the bar's coordinates.
inline QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part)
{
    const QStyleOptionSlider opt = scrollBarOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

// One finger on the handle's middle, moved in steps past the groove's far
// end, lifted there.
inline void dragHandleToEnd(QScrollBar* bar)
{
    const QRect handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const QPoint from = handle.center();
    const QPoint to = bar->orientation() == Qt::Vertical ? QPoint(from.x(), groove.bottom() + handle.height())
                                                          : QPoint(groove.right() + handle.width(), from.y());
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // QTest's moves carry no held button in Qt 5: the finger's does.
        const QPoint at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
}

// A table's vertical handle drawn a finger long (its middle not in the
// trough's colour, which the groove shows beneath it) and, dragged to the
// end, showing the table's last row.
inline void verifyHandleReachesLastRow(QTableView* table, const QColor& trough)
{
    QScrollBar* bar = table->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->maximum() > 0, 10000);
    const QRect handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    QVERIFY2(handle.height() >= 40, qPrintable(QString::number(handle.height())));
    const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const QImage before = bar->grab().toImage();
    QCOMPARE(before.pixelColor(groove.center().x(), groove.bottom() - 2), trough);
    QVERIFY(before.pixelColor(handle.center()) != trough);

    dragHandleToEnd(bar);
    QCOMPARE(bar->value(), bar->maximum());
    const QModelIndex last = table->model()->index(table->model()->rowCount() - 1, 0);
    QVERIFY(table->viewport()->rect().contains(table->visualRect(last)));
    const QImage after = bar->grab().toImage();
    QVERIFY(after.pixelColor(scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center()) != trough);
}
