// The showcase skin's settings editor on the kiosk's service helper and the
// real store in a temp root: what its collectors page, address list and
// connection check change at once lands in the databases and the settings.

#include "settingsform.h"
#include "settingshelpers.h"

#include "settingseditorcases.h"

int main(int argc, char** argv)
{
    const int reader = EditorCases::runSettingsStoreReader(argc, argv);
    if (reader >= 0)
        return reader;
    QApplication app(argc, argv);
    EditorCasesTest test("wInputCollector", SettingsHelpers::defaultGateUrl());
    return QTest::qExec(&test, argc, argv);
}

// The cases' meta-object, built against this skin's editor.
#include "moc_settingseditorcases.cpp"
