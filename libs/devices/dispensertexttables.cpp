#include "dispensertexttables.h"

#include <QCoreApplication>

namespace {

const char* const kStates[] = {
    QT_TRANSLATE_NOOP("DispenserTextTables", "Ready"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Service mode"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "In error"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Power off"),
};

const char* const kNoteStates[] = {
    QT_TRANSLATE_NOOP("DispenserTextTables", "Is ok"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Low notes in cassette"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "No notes in all cassette"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Rejector overflow"),
};

const char* const kErrors[] = {
    QT_TRANSLATE_NOOP("DispenserTextTables", "Is OK"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Sersor error"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Jam notes"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Rejector not recognized"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Rejector overflow"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Cassette not recognized"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Low notes in cassette"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "No notes in cassette"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Motor error"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Dispensing error"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Empty reply for command"),
    QT_TRANSLATE_NOOP("DispenserTextTables", "Internal error"),
};

template <int N>
QString textOf(const char* const (&table)[N], int code)
{
    if (code < 0 || code >= N)
        return QString();
    return QCoreApplication::translate("DispenserTextTables", table[code]);
}

} // namespace

namespace DispenserTextTables {

QString stateText(int code) { return textOf(kStates, code); }
QString noteStateText(int code) { return textOf(kNoteStates, code); }
QString errorText(int code) { return textOf(kErrors, code); }

int stateCount() { return int(sizeof(kStates) / sizeof(kStates[0])); }
int noteStateCount() { return int(sizeof(kNoteStates) / sizeof(kNoteStates[0])); }
int errorCount() { return int(sizeof(kErrors) / sizeof(kErrors[0])); }

} // namespace DispenserTextTables
