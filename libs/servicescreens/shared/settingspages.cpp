/*
 * Fills the pages of the settings editors from the store, the file system and the admin helper,
 * and reads the edited choices back out of the widgets. The functions mostly come in pairs that
 * must agree on where a value is kept: item data for favourites, selection for keyboard layouts,
 * check boxes for nominals, a button property for cassettes. For the dispenser, loadDispenserPage
 * builds the cassette buttons, selectCassette turns the chosen button into a number, and the test
 * calls take that number. Widgets belong to the caller's form, and the helper's signals are
 * connected to slots the form must declare by name.
 */
#include "settingspages.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <utils/getports.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTime>

namespace SettingsPages {

namespace {

// The property that ties a radio button to its cassette: loadDispenserPage writes it and
// selectCassette reads it.
const char* const CassetteNumber = "cassetteNumber";

// Serves both as the text of a nominal and as the key it is searched by, so both sides must format
// through here: 100.0 is "100" in the list and in the search.
QString nominalText(double value)
{
    return QString::number(value, 'g', 6);
}

// Drops the last character whatever it is, so it suits folder paths that end in a separator:
// "/data/db/" becomes "/data/db".
QString withoutLast(const QString& path)
{
    return path.isEmpty() ? path : path.left(path.size() - 1);
}

// Absolute paths sorted by name; a folder that does not exist gives an empty list.
QStringList entries(const QString& folder, QDir::Filters filters)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name))
        out << QDir::cleanPath(dir.absoluteFilePath(name));
    return out;
}

// Empties a layout, deleting the widgets it held.
void clearLayout(QLayout* layout)
{
    // takeAt passes the item to the caller but leaves its widget a child of the box, so both are
    // deleted. They go at once rather than through the event loop, so nominalsOf cannot find old
    // check boxes among the children.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}

// Lists the styles of the default skin first, then the skin plug-ins, and selects the stored one.
// The item data is the file entry behind each name. Returns the selected row, or -1 when nothing
// matches, which also leaves the box without a selection.
int fillStyles(QComboBox* list, const QString& storedSkin)
{
    list->clear();
    const QString pluginPath = ApplicationPaths::getInstance()->pluginPath();
    int chosen = -1;
    QSet<QString> withDefaultStyles;
    const QDir resources(pluginPath + QStringLiteral("forms/resources"));
    for (const QString& file : resources.entryList({QStringLiteral("*.rcc")}, QDir::Files, QDir::Unsorted)) {
        const QStringList parts = QFileInfo(file).baseName().split(QLatin1Char('_'));
        if (parts.size() < 2)
            continue;
        // Remembers the skins that have a default style as a resource, so that the plug-in loop
        // below leaves out the plug-in of the same name: "q800x600_default.rcc" hides the plug-in
        // "q800x600".
        if (parts.at(1) == QLatin1String("default"))
            withDefaultStyles.insert(parts.at(0).toLower());
        // Two name forms belong to the default skin: "qdefault_blue.rcc" and
        // "qdefault_default_blue.rcc". Both are listed as "default_blue", because only the last
        // part is kept.
        const bool own = parts.at(0) == QLatin1String("qdefault")
                         && (parts.size() == 2
                             || (parts.size() == 3
                                 && parts.at(1).compare(QLatin1String("default"), Qt::CaseInsensitive) == 0));
        if (!own)
            continue;
        const QString name = QStringLiteral("default_") + parts.last();
        list->addItem(name, file);
        // The store may hold the listed name or just its last part: "default_blue" and "blue"
        // select the same entry.
        if (name.compare(storedSkin, Qt::CaseInsensitive) == 0
            || parts.last().compare(storedSkin, Qt::CaseInsensitive) == 0)
            chosen = list->count() - 1;
    }
    const QString forms = pluginPath + QStringLiteral("forms");
    for (const QString& file : ModuleLoader::pluginFiles(forms, Settings::getPluginFileName(QStringLiteral("*")))) {
        const QString base = QFileInfo(file).baseName();
        if (withDefaultStyles.contains(base.toLower()))
            continue;
        list->addItem(base, file);
        if (base == storedSkin.toLower())
            chosen = list->count() - 1;
    }
    // The shipped "default" names the default skin's built-in look: the
    // plug-in the kiosk loads for it, its screen size's own or "qdefault".
    if (chosen < 0 && storedSkin.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
        // With a stored width of 1280 and height of 1024 this looks for "q1280x1024". Only entries
        // already listed can be found, so this has to come after both loops.
        Settings* s = Settings::instance();
        const QString sized = QStringLiteral("q%1x%2").arg(
            s->getValue<Setting::general>(Setting::general::screenWidth).toString(),
            s->getValue<Setting::general>(Setting::general::screenHeight).toString());
        chosen = list->findText(sized, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (chosen < 0)
            chosen = list->findText(QStringLiteral("qdefault"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    list->setCurrentIndex(chosen);
    // With fewer than two entries there is nothing to choose.
    list->setEnabled(list->count() >= 2);
    return chosen;
}

// Shows the plug-ins of one kind and selects the stored path. The stored path wins over a
// preferred plug-in, which is only the fallback and is set in bold italics.
void fillPlugins(QComboBox* list, const QList<PluginChoice>& plugins, const QString& stored)
{
    QFont emphasised = list->font();
    emphasised.setItalic(true);
    emphasised.setWeight(QFont::Bold);
    list->clear();
    int match = -1;
    int flagged = -1;
    for (const PluginChoice& c : plugins) {
        list->addItem(c.name, c.path);
        const int row = list->count() - 1;
        if (c.path.compare(stored, Qt::CaseInsensitive) == 0)
            match = row;
        if (c.preferred) {
            list->setItemData(row, emphasised, Qt::FontRole);
            flagged = row;
        }
    }
    // Without a preferred plug-in an empty first row stands for "none" and becomes the fallback.
    // It pushes the others down by one, so a match found at row 2 is selected at row 3.
    if (flagged >= 0) {
        list->setCurrentIndex(match >= 0 ? match : flagged);
    } else {
        list->insertItem(0, QString(), QString());
        list->setCurrentIndex(match >= 0 ? match + 1 : 0);
    }
}

bool listsPlugin(const QList<PluginChoice>& plugins, const QString& stored)
{
    for (const PluginChoice& c : plugins)
        if (c.path.compare(stored, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void fillKeyboardLayouts(QListWidget* list, const QString& layoutsFile, const QString& stored)
{
    list->clear();
    if (!layoutsFile.isEmpty() && QFileInfo::exists(layoutsFile)) {
        const QSettings layouts(layoutsFile, QSettings::IniFormat);
        // Each top-level group of the layouts file is one keyboard layout, named by the group.
        list->addItems(layouts.childGroups());
    }
    list->clearSelection();
    // The stored value is a comma-separated list; names that the file does not offer are skipped.
    const QStringList wanted = stored.toUpper().split(QLatin1Char(','));
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        for (const QString& w : wanted)
            if (item->text().compare(w, Qt::CaseInsensitive) == 0)
                item->setSelected(true);
    }
}

// The result follows the order of the list, not the order in which layouts were stored or clicked:
// "RU,EN" comes back as "EN,RU" when EN is listed first. No selection gives an empty string.
QString selectedKeyboardLayouts(const QListWidget* list)
{
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            chosen << list->item(i)->text();
    return chosen.join(QLatin1Char(',')).toUpper();
}

// Returns the choosers whose stored port was not found on this machine. An empty stored port is
// not counted among them; its chooser just shows no selection.
QList<QComboBox*> fillPorts(const QList<QPair<QComboBox*, QString>>& choosers, bool keepAbsent)
{
    QStringList ports;
    GetPorts().getPortList(ports, true);
    QHash<QString, int> index;
    for (int i = 0; i < ports.size(); ++i)
        index.insert(ports.at(i), i);
    QList<QComboBox*> absent;
    for (const auto& row : choosers) {
        QComboBox* chooser = row.first;
        const QString& port = row.second;
        chooser->clear();
        chooser->addItems(ports);
        if (port.isEmpty()) {
            chooser->setCurrentIndex(-1);
        } else if (index.contains(port)) {
            chooser->setCurrentIndex(index.value(port));
        } else {
            // With keepAbsent the missing port is added as the last entry and selected, so the
            // stored value stays visible and survives a save. Otherwise the chooser falls to the
            // first port found.
            absent << chooser;
            if (keepAbsent)
                chooser->addItem(port);
            chooser->setCurrentIndex(keepAbsent ? chooser->count() - 1 : 0);
        }
    }
    return absent;
}

void fillPaths(QComboBox* database, QComboBox* logs, QComboBox* advert, QComboBox* secondAdvert,
               const QString& advertText, const QString& secondAdvertText)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QStringList folders = entries(paths->sharedPath(), QDir::Dirs);
    database->clear();
    database->addItems(folders);
    // The edit text is set after the items, because adding items to an empty editable box selects
    // the first one and puts its text into the field. The same order holds for the three boxes
    // below.
    database->setEditText(withoutLast(paths->dbPath()));
    logs->clear();
    logs->addItems(folders);
    logs->setEditText(withoutLast(paths->logsPath()));
    const QStringList adverts = entries(paths->advertPath(), QDir::Files);
    advert->clear();
    advert->addItems(adverts);
    advert->setEditText(advertText);
    secondAdvert->clear();
    secondAdvert->addItems(adverts);
    secondAdvert->setEditText(secondAdvertText);
}

void fillNominals(QWidget* box, const QList<QPair<QString, bool>>& nominals, bool zeroMargin)
{
    // A second fill reuses the grid and only replaces its check boxes.
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (grid) {
        clearLayout(grid);
    } else {
        grid = new QGridLayout(box);
        if (zeroMargin)
            grid->setContentsMargins(0, 0, 0, 0);
    }
    // The left column takes rows 0 to half and the right one the rest. Five nominals give half =
    // 2: 0, 1 and 2 go left, 3 and 4 go right into rows 0 and 1. With four, the split is three and
    // one.
    const int half = nominals.size() / 2;
    for (int i = 0; i < nominals.size(); ++i) {
        auto* check = new QCheckBox(nominals.at(i).first, box);
        check->setChecked(nominals.at(i).second);
        if (i <= half)
            grid->addWidget(check, i, 0);
        else
            grid->addWidget(check, i - half - 1, 1);
    }
}

QList<QPair<QString, bool>> nominalsOf(const QWidget* box)
{
    QList<QPair<QString, bool>> nominals;
    // Direct children are found in the order they were created, which is the order of the list
    // given to fillNominals.
    for (QCheckBox* check : box->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly))
        nominals << qMakePair(check->text(), check->isChecked());
    return nominals;
}

void fillFavourites(QListWidget* list, const PaymentAttributeList& providers)
{
    list->clear();
    for (const PaymentAttribute& p : providers) {
        auto* item = new QListWidgetItem(p.value());
        // The row shows the provider's value, while its name travels hidden in the item;
        // favouriteIds reads it back from this role.
        item->setData(Qt::UserRole, p.name());
        list->addItem(item);
    }
}

// Gives the ids in the order of the rows, so moves made with moveCurrent are kept. The values are
// left empty.
PaymentAttributeList favouriteIds(const QListWidget* list)
{
    PaymentAttributeList ids;
    for (int i = 0; i < list->count(); ++i)
        ids << PaymentAttribute(list->item(i)->data(Qt::UserRole).toString(), QString());
    return ids;
}

bool moveCurrent(QListWidget* list, int step)
{
    const int row = list->currentRow();
    const int to = row + step;
    // Nothing is touched when no row is current or the target lies outside: row 0 with step -1
    // gives -1, and the last of three rows with step 1 gives 3.
    if (row < 0 || to < 0 || to >= list->count())
        return false;
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(to, item);
    // Taking the item out made another row current; this puts the mark back on the moved one, so
    // that repeated clicks keep moving it.
    list->setCurrentRow(to);
    return true;
}

// The caller's list is refreshed even when the dispenser turns out unusable; in that case the tab
// is disabled and its nominals, buttons and state text stay as they were.
void loadDispenserPage(const DispenserPage& page, AbstractAdminHelper* helper, QObject* form, CassetteList* list)
{
    *list = helper->getDispenserCassettes();
    // Checking a button below runs the form's slot inside the loop; the copy keeps the loop steady
    // even if that slot replaces the caller's list.
    const CassetteList cassettes = *list;
    page.actions->setCurrentWidget(page.dispenserPage);
    if (!helper->isDispenserValid() || cassettes.isEmpty()) {
        page.tab->setEnabled(false);
        return;
    }
    page.tab->setEnabled(true);
    // Both lists are requested by the call, but only the notes are offered as nominals.
    QList<double> notes, coins;
    helper->getAcceptedNominals(notes, coins);
    page.nominals->clear();
    for (double value : notes)
        page.nominals->addItem(nominalText(value));
    if (helper->hasRecycler())
        page.actions->setCurrentWidget(page.recyclerPage);

    clearLayout(page.cassetteBox->layout());
    bool anyChecked = false;
    for (ICassette* c : cassettes) {
        // The page can be loaded again for the same cassettes; without the unique connection each
        // reload would add one more call per change. Connecting before the reject box is skipped
        // lets its changes reach the form too.
        QObject::connect(c->object(), SIGNAL(changed()), form, SLOT(onCassetteChanged()), Qt::UniqueConnection);
        if (c->type() == ICassette::Reject)
            continue;
        auto* button = new QRadioButton(c->title(), page.cassetteBox);
        // Number and connection are in place before the first button is checked, so the form's
        // slot runs for that button as well and selectCassette can already read its number.
        button->setProperty(CassetteNumber, c->number());
        QObject::connect(button, SIGNAL(toggled(bool)), form, SLOT(onDispCassetteChanged(bool)));
        page.cassetteBox->layout()->addWidget(button);
        // The first button, even behind a reject box: a test never runs on
        // a cassette nobody chose.
        if (!anyChecked) {
            button->setChecked(true);
            anyChecked = true;
        }
    }
    page.state->setText(cassetteStateText(cassettes));
}

QString cassetteStateText(const CassetteList& cassettes)
{
    QString text;
    for (ICassette* c : cassettes) {
        text += c->title() + QStringLiteral(":\n");
        for (const BanknoteCount& count : c->banknotes()) {
            const Banknote note = count.banknote();
            // A note without a currency has no amount to format and is shown by its name: the name
            // "Unknown" with a count of 3 gives "Unknown:  3".
            const QString name = note.currency() != 0
                                     ? CurrencyUtility::getCurrencyString(note.value(), 2, note.currency(), false)
                                     : note.name();
            text += name + QStringLiteral(":  ") + QString::number(count.count()) + QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// Returns false, with *number unchanged, for no button or one that carries no cassette number.
// Otherwise it sets the number and moves the nominal chooser to the first note type of that
// cassette.
bool selectCassette(const QObject* button, const CassetteList& cassettes, QComboBox* nominals, int* number)
{
    if (!button)
        return false;
    bool ok = false;
    const int chosen = button->property(CassetteNumber).toInt(&ok);
    if (!ok)
        return false;
    *number = chosen;
    // The number is already set, so an empty nominal list still counts as success.
    if (nominals->count() == 0)
        return true;
    for (ICassette* c : cassettes) {
        if (c->number() != chosen)
            continue;
        const QList<Banknote> kinds = c->banknoteTypes();
        const int found = kinds.isEmpty() ? 0
                                          : nominals->findText(nominalText(kinds.first().value()),
                                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A cassette without note types, or with a nominal that is not listed, falls back to the
        // first entry.
        nominals->setCurrentIndex(found < 0 ? 0 : found);
        break;
    }
    return true;
}

namespace {

// Runs one cassette call while the frame is locked. The call is a member pointer, so both test
// functions share the same locking.
void runDisabled(QWidget* frame, AbstractAdminHelper* helper, void (AbstractAdminHelper::*call)(int), int cassette)
{
    frame->setEnabled(false);
    // Lets the disabled look be painted before the call, which holds this thread until it returns.
    QCoreApplication::processEvents();
    if (helper)
        (helper->*call)(cassette);
    frame->setEnabled(true);
}

}

// Locks the frame as runDisabled does, but separately, because the purge takes no cassette number.
void purge(QWidget* frame, AbstractAdminHelper* helper)
{
    frame->setEnabled(false);
    QCoreApplication::processEvents();
    if (helper)
        helper->dispenserPurge();
    frame->setEnabled(true);
}

void testDispense(QWidget* frame, AbstractAdminHelper* helper, int cassette)
{
    runDisabled(frame, helper, &AbstractAdminHelper::dispenserTestDispense, cassette);
}

void dispenseNote(QWidget* frame, AbstractAdminHelper* helper, int cassette)
{
    runDisabled(frame, helper, &AbstractAdminHelper::dispenserDispenseBanknote, cassette);
}

void startBillTest(QWidget* enable, QWidget* disable, AbstractAdminHelper* helper, QObject* form)
{
    enable->setEnabled(false);
    disable->setEnabled(true);
    if (!helper)
        return;
    // Connected before the validator is enabled, so that lines logged during enabling are not
    // lost. The unique connection keeps a second start from doubling each line.
    QObject::connect(helper, SIGNAL(billLog(QString)), form, SLOT(billLog(QString)), Qt::UniqueConnection);
    helper->billEnable();
}

void stopBillTest(QWidget* enable, QWidget* disable, AbstractAdminHelper* helper, QObject* form)
{
    enable->setEnabled(true);
    disable->setEnabled(false);
    if (!helper)
        return;
    // Disconnected first, so lines logged while the validator is being disabled no longer reach
    // the form.
    QObject::disconnect(helper, SIGNAL(billLog(QString)), form, SLOT(billLog(QString)));
    helper->billDisable();
}

void appendBillLog(QTextEdit* log, const QString& text)
{
    // textCursor gives a copy, so text is added at the end without replacing what the user has
    // selected.
    QTextCursor cursor = log->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("%1 - %2\n").arg(QTime::currentTime().toString(Qt::TextDate), text));
    // The maximum is read after the insertion, when it already includes the new line.
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

}
