#include "abstractbarscanner.h"

AbstractBarScanner::AbstractBarScanner(QObject* parent)
    : QThread(parent)
{
}

AbstractBarScanner::~AbstractBarScanner()
{
    cleanupDevice();
}

void AbstractBarScanner::initDevice()
{
    if (!isRunning())
        start();
    emit initComplete();
}

void AbstractBarScanner::cleanupDevice()
{
    if (!isRunning())
        return;
    requestInterruption();
    quit();
    wait(kStopWaitMs);
}
