#include "gatecore/abstracthandler.h"

AbstractHandler::AbstractHandler(QObject* parent)
    : QObject(parent), disabled(false)
{
}

AbstractHandler::~AbstractHandler() = default;

void AbstractHandler::initWorkers()
{
}
