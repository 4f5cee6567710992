#pragma once

#include <QCalendarWidget>
#include <QDateEdit>
#include <QImage>
#include <QRect>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// Whether a caption is drawn whole, told from the drawing: the caption's
// ink in its box is as wide as the same caption's ink drawn with room to
// spare, under the same style sheet. A caption cut at its box's edges, or
// cut short with an ellipsis, draws narrower.

// The width of the pixels within box lighter than the box's background (a
// light caption on a dark or coloured ground); 0 for none.
inline int lightInkWidth(const QImage& image, const QRect& box)
{
    int first = -1, last = -1;
    const QRect r = box & image.rect();
    for (int x = r.left(); x <= r.right(); ++x) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 170 && qGreen(c) > 170 && qBlue(c) > 170) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The same for dark pixels (a dark caption on a light ground).
inline int darkInkWidth(const QImage& image, const QRect& box)
{
    int first = -1, last = -1;
    const QRect r = box & image.rect();
    for (int x = r.left(); x <= r.right(); ++x) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// A tab bar whose tabs are far wider than their captions need.
class RoomyTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override { return QTabBar::tabSizeHint(index) + QSize(600, 0); }
};

// The ink of a tab's caption as the bar draws it, grabbed through its window
// over the ground behind it, and as a bar of the same parent (so under the
// same sheet) draws it in a roomy tab over that ground; equal when whole.
inline QPair<int, int> tabTitleInks(QTabBar* bar, int index)
{
    QWidget* window = bar->window();
    const QRect tab = bar->tabRect(index).translated(bar->mapTo(window, QPoint()));
    const QImage shot = window->grab(tab).toImage();
    const int drawn = lightInkWidth(shot, shot.rect());
    RoomyTabBar roomy(bar->parentWidget());
    roomy.setExpanding(false);
    roomy.setUsesScrollButtons(false);
    roomy.addTab(bar->tabText(index));
    roomy.resize(roomy.tabRect(0).size());
    QImage wide(roomy.size(), QImage::Format_ARGB32_Premultiplied);
    wide.fill(shot.pixel(0, 0));
    roomy.render(&wide, QPoint(), QRegion(), QWidget::DrawChildren);
    const int whole = lightInkWidth(wide, roomy.tabRect(0));
    return qMakePair(drawn, whole);
}

// Pixels darker than a light ground and its pale borders.
inline int inkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200;
        }
    }
    return n;
}

// The ink of a button with a menu (a dark caption and its menu arrow
// on a light ground), and the ink of its caption and of its arrow each drawn
// alone by a twin of the same name, parent and size (so under the same sheet,
// in the same place): the sum when the arrow covers none of the caption.
inline QPair<int, int> menuButtonInks(QToolButton* button)
{
    const int drawn = inkPixels(button->grab().toImage());
    QToolButton caption(button->parentWidget());
    caption.setObjectName(button->objectName());
    caption.setText(button->text());
    caption.resize(button->size());
    QToolButton arrow(button->parentWidget());
    arrow.setObjectName(button->objectName());
    arrow.setPopupMode(button->popupMode());
    arrow.setMenu(button->menu());
    arrow.resize(button->size());
    return qMakePair(drawn, inkPixels(caption.grab().toImage()) + inkPixels(arrow.grab().toImage()));
}

// The calendar of a date edit opened as a finger opens it, by a tap on its
// drop-down, the edit showing the month whose name is longest.
inline QCalendarWidget* openCalendarAtLongestMonth(QDateEdit* edit, const QLocale& locale)
{
    int longest = 1;
    for (int m = 2; m <= 12; ++m) {
        if (locale.standaloneMonthName(m).size() > locale.standaloneMonthName(longest).size())
            longest = m;
    }
    edit->setDate(QDate(2026, longest, 10));
    // The edit draws and hits its drop-down as a combo box's.
    QStyleOptionComboBox opt;
    opt.initFrom(edit);
    opt.editable = true;
    opt.frame = edit->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect arrow = edit->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, edit);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, arrow.center());
    return edit->calendarWidget();
}

// Every tab title of a screen's tabs, and the month name of its calendar,
// drawn whole.
inline void verifyTitlesWhole(QTabWidget* tabs, QDateEdit* date, const QLocale& locale)
{
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QPair<int, int> ink = tabTitleInks(bar, i);
        QVERIFY2(ink.first > 0 && qAbs(ink.first - ink.second) <= 2,
                 qPrintable(QString("%1: drawn %2 px of %3").arg(bar->tabText(i)).arg(ink.first).arg(ink.second)));
    }
    QVERIFY(bar->geometry().right() < tabs->width());
    QVERIFY2(bar->tabRect(bar->count() - 1).right() <= bar->width(), "the last tab past the bar's end");

    QCalendarWidget* calendar = openCalendarAtLongestMonth(date, locale);
    QTRY_VERIFY_WITH_TIMEOUT(calendar->isVisible(), 10000);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), locale.standaloneMonthName(date->date().month()));
    QVERIFY2(month->width() >= month->sizeHint().width(),
             qPrintable(QString("%1: %2 px of %3").arg(month->text()).arg(month->width()).arg(month->sizeHint().width())));
    const QPair<int, int> ink = menuButtonInks(month);
    QVERIFY2(ink.first == ink.second,
             qPrintable(QString("%1: %2 dark pixels of %3").arg(month->text()).arg(ink.first).arg(ink.second)));
    calendar->window()->close();
}
