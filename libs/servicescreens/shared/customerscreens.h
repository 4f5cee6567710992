#pragma once

#include <QDate>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class AbstractKeyboard;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QObject;
class QWidget;

// The customer-screen code that every skin's main menu, group page and
// provider search share; each skin's classes call it with their own widgets.
namespace CustomerScreens {

// The two-row face of a group or provider tile (the text is HTML): the icon in a row at least
// 90 px high, the text in one at least 70 px high (both times rowScale, for a
// smaller layout's tiles), 18pt bold Arial whatever the skin's sheet says. An
// iconHeight above 0 sets the icon's height.
QString tileFace(const QString& iconPath, const QString& text, int iconHeight = 0, qreal rowScale = 1);
// A catalogue name as it enters a tile's face, as text (escaped): names over
// 30 characters or with a bracketed remark after their first character are
// set in 14pt.
QString tileText(const QString& name);
// Shows a catalogue name on a rich-text button in the face the maker builds
// around the name's text (escaped): whole where it fits the button, else cut
// so that its last visible line ends with an ellipsis, and cut anew when the
// button's size changes. Anything but a rich-text button is ignored.
void setNameFace(QObject* button, const QString& name, const std::function<QString(const QString& html)>& face);
// A group page's tile: tileFace of the icon and tileText of the name, the
// name cut to fit as setNameFace cuts it (in the face of the whole name).
void setEntryTile(QObject* button, const QString& iconPath, const QString& name, int iconHeight = 0,
                  qreal rowScale = 1);
// Fills and shows a group tile of the main menu with the group's name as
// text, or empties and hides it without an icon; anything but a rich-text
// button is ignored.
void setGroupTile(QObject* button, const QString& iconPath, const QString& name, int iconHeight = 0,
                  qreal rowScale = 1);
// Shows a catalogue name (a provider's, a group's, a field's caption) on the
// label as plain text, whatever it holds.
void showName(QLabel* label, const QString& name);
// Shows the text on the label as text, its line breaks kept: whole where it
// fits the label, else cut so that its last visible line ends with an
// ellipsis (on a label that does not wrap, each line too wide for it too),
// and cut anew from the whole text when the label's size or font changes,
// until the label is written otherwise. A label that does not wrap asks no
// room of the whole text's width: the screen's layout gives it its room.
void showFittedText(QLabel* label, const QString& text);
// The same for a catalogue name (a group header, a field's caption, a
// provider's name), shown as text as showName shows it.
void showFittedName(QLabel* label, const QString& name);
// The name's lines that fit the room in the label's font, cut as
// showFittedName cuts them, for a label whose room its caller sets.
QString fittedName(const QLabel* label, const QString& name, const QSize& room);
// Shows the rich text the page maker builds around the texts (each a piece
// of rich text, such as an escaped name) where it fits the label, else with
// every text longer than a common length cut to its start and an ellipsis
// (as escaped text), that length the longest for which the page fits; made
// anew from the whole texts when the label's size changes, until the label
// is written otherwise.
void showFittedPage(QLabel* label, const QStringList& texts,
                    const std::function<QString(const QStringList& texts)>& page);
// Shows the number on the label whole: its font is made smaller, down to
// 8 px, where its digits would be wider than the label.
void showCount(QLabel* label, int number);
// The date pickers of the screen: their calendars name months and days in
// the language (a kiosk's language code).
void setCalendarsLanguage(QWidget* screen, const QString& language);
// A search's dates from a month before the day the screen opens (today) to
// that day, set again when it opens on another day than rangeDay (the day
// they were set for; a clock moved counts too), so that a range chosen the
// same day stays.
void openSearchRange(QDateEdit* from, QDateEdit* to, QDate& rangeDay, const QDate& today);
// Fixes every descendant rich-text button "pb1" to "pb<count>" and its
// wrapper to the size.
void fixTileSizes(QWidget* page, const QSize& size, int count = 8);
// Blanks the faces of the tiles "pb1" to "pb<count>" until they are filled again.
void blankTiles(QWidget* page, int count = 8);

// The main menu's page caption with its word placeholders kept, and the
// caption shown with the translated words put in.
QString pageCaption(int first, int last, int total);
QString shownCaption(const QString& caption, const QString& groups, const QString& of);

// Shows the HTML on the label, its "font-size: Npx" sizes (and the label's
// own for lines without one) shrunk together in steps until every line
// fits the room, down to two fifths; HTML that fits is shown as given.
void showFittedHtml(QLabel* label, const QString& html, const QSize& room);

// The image scaled smoothly into the room keeping its aspect ratio; null
// when it does not load.
QPixmap fittedLogo(const QString& path, const QSize& room);
// The image shrunk smoothly into the room keeping its proportions where it
// is larger, as it is where it fits; null when it does not load or no room
// is left.
QPixmap shrunkLogo(const QString& path, const QSize& room);
// Shows the image file on a label of a fixed place, shrunk into it; a file
// that cannot be read leaves the label empty.
void showFittedImage(QLabel* label, const QString& path);
// Shows the image file on the label as it is; a file that cannot be read
// leaves the label empty.
void showImage(QLabel* label, const QString& path);

// The search strip: a provider item with its id (the icon fitted to the
// strip's height when asked; a name over 30 characters in four fifths of the
// strip's face; as large as the strip's grid cell where it has one), the item
// that says nothing matched, a scroll
// by a step, the id of a clicked item.
void addProviderItem(QListWidget* strip, const QString& id, const QString& name, const QString& iconPath,
                     bool fitIcon);
void showEmptyResult(QListWidget* strip, const QString& text);
void scrollStrip(QListWidget* strip, int step);
void scrollStripToStart(QListWidget* strip);
QString providerId(const QListWidgetItem* item);

// Releases a latched Shift before Backspace and Tab, which type no letter.
void releaseShift(AbstractKeyboard* keyboard);

// A service screen's logo label "lLogo" drawn by its border image; an empty
// path takes the sheet, and a logo shown before, away.
void setLogoSheet(QLabel* logo, const QString& path);

}
