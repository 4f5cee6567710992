#include "testscan.h"

#include <devices/nullport.h>

Testscan::Testscan()
{
    setPort(new NullPort);
}

Testscan::~Testscan()
{
    cleanupDevice();
    stopDevice();
}

void Testscan::testInput(QString text)
{
    emit scannedString(text);
}
