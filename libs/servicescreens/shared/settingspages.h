#pragma once

#include <common/icassette.h>
#include <interface/abstractadminhelper.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QListWidget;
class QObject;
class QStackedWidget;
class QTextEdit;
class QWidget;

// The choice lists and device test pages that both skins' settings editors
// fill alike, on widgets the editor hands over.
namespace SettingsPages {

// --- choice lists -------------------------------------------------------------

// The styles: the default skin's styles of forms/resources/*.rcc, then the
// skin plug-ins without styles of their own; gives the entry that the stored
// skin names (-1: none), which is made current; the shipped "default"
// names the default skin's plug-in.
int fillStyles(QComboBox* list, const QString& storedSkin);

// The plug-ins of one kind, the stored one current: a match in any letter
// case, else the last preferred one; without preferred ones an empty entry
// leads and stands for no match. Preferred entries are bold italic.
void fillPlugins(QComboBox* list, const QList<PluginChoice>& plugins, const QString& stored);
// Whether the stored path is among the plug-ins (any letter case).
bool listsPlugin(const QList<PluginChoice>& plugins, const QString& stored);

// The top-level groups of the layouts file, those named in the stored
// comma-separated list selected without regard to case.
void fillKeyboardLayouts(QListWidget* list, const QString& layoutsFile, const QString& stored);
// The selected rows in list order, joined with "," in upper case.
QString selectedKeyboardLayouts(const QListWidget* list);

// The machine's ports in each chooser, the stored one current. A port that
// is not present now is added as an entry of its own with keepAbsent,
// otherwise the first port stands for it; an empty one selects none.
// Gives the choosers whose stored port was not present.
QList<QComboBox*> fillPorts(const QList<QPair<QComboBox*, QString>>& choosers, bool keepAbsent);

// The root's folders in the database and log choosers (showing the folders
// in use), its adverts in the two advert choosers (showing the stored texts).
void fillPaths(QComboBox* database, QComboBox* logs, QComboBox* advert, QComboBox* secondAdvert,
               const QString& advertText, const QString& secondAdvertText);

// The accepted denominations as check boxes in two columns of a grid, the
// first holding one more on an odd count; a second fill replaces them. A
// grid made here has no margins with zeroMargin.
void fillNominals(QWidget* box, const QList<QPair<QString, bool>>& nominals, bool zeroMargin);
QList<QPair<QString, bool>> nominalsOf(const QWidget* box);

// The favourite providers, a row a provider: its caption, its id under
// Qt::UserRole; and back, the ids of the rows from the top.
void fillFavourites(QListWidget* list, const PaymentAttributeList& providers);
PaymentAttributeList favouriteIds(const QListWidget* list);

// Moves the current row one step; false when it cannot move.
bool moveCurrent(QListWidget* list, int step);

// --- device tests -------------------------------------------------------------

// The widgets of the dispenser tab.
struct DispenserPage
{
    QWidget* tab;
    QStackedWidget* actions;
    QWidget* dispenserPage;
    QWidget* recyclerPage;
    QComboBox* nominals;
    QGroupBox* cassetteBox;
    QLabel* state;
};

// Builds the tab from the helper's cassettes: a radio button a cassette but
// reject ones, the first checked, each with its "cassetteNumber"; binds the
// cassettes' changed() to the form's onCassetteChanged() and the buttons to
// its onDispCassetteChanged(bool). The form's list of cassettes (not owned)
// is set before the first button is checked.
void loadDispenserPage(const DispenserPage& page, AbstractAdminHelper* helper, QObject* form, CassetteList* cassettes);

// The contents label: each cassette's title, a line a banknote, a blank line.
QString cassetteStateText(const CassetteList& cassettes);

// The number of the sender's cassette (false when it has none), with its
// first banknote made current among the nominals (item 0 without a match).
bool selectCassette(const QObject* button, const CassetteList& cassettes, QComboBox* nominals, int* number);

// The dispenser's purge, test dispense and one note of a cassette, each
// with the frame disabled until the helper's call returns.
void purge(QWidget* frame, AbstractAdminHelper* helper);
void testDispense(QWidget* frame, AbstractAdminHelper* helper, int cassette);
void dispenseNote(QWidget* frame, AbstractAdminHelper* helper, int cassette);

// The acceptor test started or stopped: the two buttons swapped and the
// helper's billLog(QString) bound to the form's billLog(QString) or let go.
void startBillTest(QWidget* enable, QWidget* disable, AbstractAdminHelper* helper, QObject* form);
void stopBillTest(QWidget* enable, QWidget* disable, AbstractAdminHelper* helper, QObject* form);

// A line of the acceptor test at the bottom of the log, kept in view.
void appendBillLog(QTextEdit* log, const QString& text);

}
