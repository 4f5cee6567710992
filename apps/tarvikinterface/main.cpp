#include "tarvik.h"
#include "tarvikconstants.h"

#include <qtsingleapplication/qtsingleapplication.h>

#include <QDir>
#include <QTextCodec>

#include <memory>

int main(int argc, char** argv)
{
    QtSingleApplication app(argc, argv, true);
    QCoreApplication::setApplicationName(QLatin1String(TarvikConst::ApplicationName));
    if (QDir::currentPath() != QCoreApplication::applicationDirPath())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    if (app.isRunning())
        return 0;
    QApplication::setOverrideCursor(Qt::BlankCursor);

    bool showCursor = false;
    bool noBillValidator = false;
    bool demo = false;
    for (const QString& argument : QCoreApplication::arguments()) {
        const QString a = argument.toLower();
        if (a == QLatin1String("showcursor")) {
            showCursor = true;
        } else if (a == QLatin1String("nobv")) {
            noBillValidator = true;
        } else if (a == QLatin1String("demo")) {
            demo = true;
            noBillValidator = true;
        }
    }

    int result = 1;
    {
        std::unique_ptr<Tarvik> core(new Tarvik);
        core->showCursor = showCursor;
        core->noBillValidator = noBillValidator;
        core->demo = demo;
        if (core->init())
            result = app.exec();
    }
    return TarvikConst::processExitCode(result);
}
