#include "showcaselook.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace ShowcaseLook {

bool loadFonts()
{
    const QDir fonts(QStringLiteral(":/fonts"), QStringLiteral("*.ttf"), QDir::Unsorted, QDir::Files);
    bool loaded = false;
    for (const QString& name : fonts.entryList())
        loaded = QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0 || loaded;
    QFont::insertSubstitution(QStringLiteral("Roboto Lt"), QStringLiteral("Roboto"));
    if (loaded)
        QApplication::setFont(QFont(QStringLiteral("Roboto")));
    return loaded;
}

}
