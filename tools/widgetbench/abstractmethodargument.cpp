#include "abstractmethodargument.h"

AbstractMethodArgument::AbstractMethodArgument(QWidget* parent)
    : QWidget(parent)
{
}

QGenericArgument AbstractMethodArgument::keep(const char* argumentTypeName, const QVariant& value)
{
    m_values.push_back(value);
    return QGenericArgument(argumentTypeName, m_values.back().constData());
}
