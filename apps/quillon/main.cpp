#include "flashsetup.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Arguments are ignored.
    return FlashSetup(QCoreApplication::applicationDirPath()).run();
}
