#include "abstractwd.h"

Abstractwd::Abstractwd(QObject* parent)
    : QThread(parent)
{
}

Abstractwd::~Abstractwd() = default;
