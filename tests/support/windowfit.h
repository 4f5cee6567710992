#pragma once

// Whether one top-level window shows all of itself on its screen: every
// shown widget inside the screen and inside the parents that clip it, every
// button's caption inside the button's inner width (the style's contents
// rectangle, which a style sheet's padding narrows) and beside its icon,
// every picture whole, no frame's border across a sibling. A push button
// whose picture carries an icon (no QIcon of its own) is drawn with and
// without its caption: the caption must not lie over a figure of its own
// colour in the picture. Every tab's caption, every item view's header
// section and every entry of an open drop-down list is drawn whole in its
// room (not elided, not cut at either end) and the list's highlighted entry
// shows its text.

#include <QRect>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace WindowFit {

// What of the window's shown widgets lies outside the screen or outside a
// parent that clips it; a scroll area's content is checked only within
// itself, as the area scrolls it into view, and within the viewport's edges
// across which the area never scrolls (its scroll bar always off).
QStringList widgetsOutside(QWidget* window, const QRect& screen);

// What is wrong with the button's caption as its style places it: wider or
// higher than the inner room beside its icon, or over the icon its picture
// carries. Empty when it fits or the button shows no caption.
QString captionMisfit(QAbstractButton* button);

// The shown buttons of the window whose captions do not fit.
QStringList cutCaptions(QWidget* window);

// The shown widgets whose picture is larger than they are and so shows cut:
// a style sheet's background picture (which is drawn unscaled; a border
// image is scaled and a sub-control's picture is not looked at) or a label's
// pixmap. A picture that runs past the screen's edge is not cut to the eye.
QStringList cutPictures(QWidget* window, const QRect& screen);

// The shown frames whose drawn border crosses a sibling: overlapping it in
// part (one inside the other is a picture on a panel).
QStringList crossingFrames(QWidget* window);

// The shown tab bars whose tabs lie behind scroll arrows or are squeezed, and
// the tabs whose captions the bar draws elided or wider or higher than the
// room the tab's style leaves them (cut at either end).
QStringList cutTabs(QWidget* window);

// The shown header sections of item views (an empty view's too) whose
// captions are drawn elided or wider or higher than the section leaves them.
QStringList cutHeaders(QWidget* window);

// The shown labels whose text shows cut: a line the label leaves out, or one
// drawn past its rectangle (a second line below it, cut at the baseline). A
// label inside a scroll area is not looked at. Not part of misfits: the
// full-screen checks call it.
QStringList cutLabels(QWidget* window);

// What is wrong with the combo box's list while it is open: an entry drawn
// elided or wider or higher than its row, the highlighted entry drawn with no
// text to be seen (its text in the colour of its background). Empty when the
// list is closed or whole.
QStringList openListMisfits(QComboBox* combo);

// All of the above for the window on its own screen (and the open lists of
// its combo boxes), and the entries of its shown lists drawn whole in their
// rows: empty when all fits.
QStringList misfits(QWidget* window);

}
