/*
 * Carries out the work behind the settings editors' buttons and lists, on widgets the caller
 * passes in. The gateway addresses go from the store into a list widget and back, and a snapshot
 * of the loaded rows, kept as a property of that widget, decides whether a save is needed.
 * Keyboard actions become queued key events for the focus widget. A connection check runs in two
 * halves, start and result, which share the caller's movie pointer.
 */
#include "settingshelpers.h"

#include "customerscreens.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <gatecore/gatewayconstants.h>
#include <interface/abstractadminhelper.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QSettings>

namespace SettingsHelpers {

namespace {

// The rows a load put into the address list, kept on the list itself.
const char* const ShownUrls = "shownGateUrls";

// Row order counts in the comparison made with this, because the position of an address is also
// its stored priority.
QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

}

QString defaultGateUrl()
{
    return QStringLiteral("https://%1").arg(QLatin1String(GatewayConstants::GatewayHost));
}

QString loadGateUrls(QListWidget* list)
{
    QSettings* store = Settings::instance()->getStorage();
    // Picks up changes another process made to the file, and writes out pending ones, before the
    // array is read.
    store->sync();
    const int n = store->beginReadArray(QStringLiteral("gateUrls"));
    list->clear();
    QString summary;
    if (n == 0) {
        list->addItem(defaultGateUrl());
        summary = QStringLiteral("1) ") + defaultGateUrl() + QStringLiteral("<br/>");
    }
    for (int i = 0; i < n; ++i) {
        store->setArrayIndex(i);
        const QString url = store->value(QStringLiteral("url")).toString();
        list->addItem(url);
        summary += QString::number(i + 1) + QStringLiteral(") ") + url + QStringLiteral("<br/>");
    }
    store->endArray();
    // Taken after the list is filled, so the snapshot also covers a default address that came from
    // no stored entry. Filling the list by another way would leave a stale snapshot for
    // saveEditedGateUrls.
    list->setProperty(ShownUrls, rows(list));
    return summary;
}

void saveGateUrls(const QListWidget* list, bool writeFile)
{
    QSettings* store = Settings::instance()->getStorage();
    // The old array goes first: writing one row over three would otherwise leave the entries of
    // the second and third in the file.
    store->remove(QStringLiteral("gateUrls"));
    store->beginWriteArray(QStringLiteral("gateUrls"));
    for (int i = 0; i < list->count(); ++i) {
        store->setArrayIndex(i);
        store->setValue(QStringLiteral("url"), list->item(i)->text());
        store->setValue(QStringLiteral("priority"), i);
    }
    store->endArray();
    if (writeFile)
        store->sync();
}

void saveEditedGateUrls(const QListWidget* list)
{
    const QVariant shown = list->property(ShownUrls);
    // A list that was never loaded has no snapshot and is always written.
    if (shown.isValid() && shown.toStringList() == rows(list))
        return;
    saveGateUrls(list, false);
}

void addGateUrl(QLineEdit* field, QListWidget* list)
{
    if (field->text().isEmpty())
        return;
    list->addItem(field->text());
    field->clear();
}

void deleteCurrentRow(QListWidget* list)
{
    // The current row is -1 when no row is current.
    if (list->count() == 0 || list->currentRow() < 0)
        return;
    // takeItem only detaches the item and hands it to the caller, so it has to be deleted here.
    delete list->takeItem(list->currentRow());
}

void fillLanguages(QComboBox* list)
{
    list->clear();
    list->addItem(QCoreApplication::translate("SettingsForm", "English"), QStringLiteral("en"));
    list->addItem(QCoreApplication::translate("SettingsForm", "Portuguese"), QStringLiteral("pt"));
    list->addItem(QCoreApplication::translate("SettingsForm", "Russian"), QStringLiteral("ru"));
}

int languageIndex(const QComboBox* list, const QString& stored)
{
    // Blanks around the stored code are ignored, so " RU " finds the entry "ru" and "Default"
    // finds "en".
    const QString code = stored.trimmed().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("en")
                             : stored.trimmed();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void fillCurrencies(QComboBox* list)
{
    list->clear();
    // QT_TRANSLATE_NOOP only marks the names for the translation tools; the lookup happens in the
    // loop below, so a refill after a language change shows the new texts. The number travels as
    // the entry's item data.
    const QList<QPair<const char*, int>> currencies = {
        {QT_TRANSLATE_NOOP("SettingsForm", "Rubles"), 643}, {QT_TRANSLATE_NOOP("SettingsForm", "Rands"), 710},
        {QT_TRANSLATE_NOOP("SettingsForm", "KZT"), 398},    {QT_TRANSLATE_NOOP("SettingsForm", "USD"), 840},
        {QT_TRANSLATE_NOOP("SettingsForm", "EUR"), 978},    {QT_TRANSLATE_NOOP("SettingsForm", "UAH"), 980},
        {QT_TRANSLATE_NOOP("SettingsForm", "ZMK"), 967},    {QT_TRANSLATE_NOOP("SettingsForm", "MZN"), 943}};
    for (const auto& c : currencies)
        list->addItem(QCoreApplication::translate("SettingsForm", c.first), c.second);
}

void postKeyToFocus(int key, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    // The event queue takes ownership of posted events, so each must be its own heap object. Press
    // and release are queued in this order and arrive after the current handler has returned.
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1));
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1));
}

void postKeyboardAction(AbstractKeyboard* keyboard, AbstractKeyboard::ActionButtonType type)
{
    // Other actions leave before Shift is touched, so pressing Caps or Alt, for example, does not
    // release it here.
    if (type != AbstractKeyboard::Backspace && type != AbstractKeyboard::Tab)
        return;
    CustomerScreens::releaseShift(keyboard);
    // Tab travels as a space key carrying the text "\t": Qt takes a press of Key_Tab as a request
    // to move the focus, while the field is meant to receive the character.
    if (type == AbstractKeyboard::Backspace)
        postKeyToFocus(Qt::Key_Backspace, QString());
    else
        postKeyToFocus(Qt::Key_Space, QStringLiteral("\t"));
}

void enableDeviceTabs(AbstractAdminHelper* helper, QWidget* billTab, QWidget* billEnable, QWidget* billDisable,
                      QWidget* dispenserTab)
{
    if (helper->isMoneyAcceptorValid()) {
        billTab->setEnabled(true);
        billEnable->setEnabled(true);
        billDisable->setEnabled(false);
    } else {
        billTab->setEnabled(false);
    }
    dispenserTab->setEnabled(helper->isDispenserValid() && helper->dispenserCassetteCount() > 0);
}

void startConnectionCheck(QMovie*& movie, QObject* movieParent, QLabel* result, QAbstractButton* button,
                          AbstractAdminHelper* helper)
{
    // The pointer is the caller's own, so the movie made by the first check is reused by the later
    // ones.
    if (!movie)
        movie = new QMovie(movieParent);
    movie->setFileName(QStringLiteral(":/wait.gif"));
    if (movie->isValid()) {
        result->setMovie(movie);
        movie->start();
    } else {
        result->setText(QCoreApplication::translate("SettingsForm", "Checking..."));
    }
    button->setEnabled(false);
    if (helper)
        helper->checkConnection();
}

void showConnectionResult(QMovie* movie, QLabel* result, QAbstractButton* button, const QString& text)
{
    // The movie is null when no check has been started. Setting the text then takes the movie off
    // the label, since a QLabel shows one kind of content at a time.
    if (movie)
        movie->stop();
    result->setText(text);
    button->setEnabled(true);
}

void chooseFile(QWidget* parent, const QString& title, const QString& filter, const QLineEdit* startField,
                const QString& fallbackFolder, QLineEdit* target)
{
    const QString named = startField->text();
    const QString folder = named.isEmpty() ? fallbackFolder : QFileInfo(named).absolutePath();
    // The dialog returns an empty string when it is cancelled.
    const QString file = QFileDialog::getOpenFileName(parent, title, folder, filter);
    if (!file.isEmpty())
        target->setText(file);
}

QString keysFolder()
{
    return QDir(ApplicationPaths::getInstance()->sharedPath()).filePath(QStringLiteral("keys"));
}

}
