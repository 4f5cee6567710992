#include "templatename.h"

#include <QRegularExpression>

bool isBareTemplateName(const QString& text)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return bare.match(text).hasMatch();
}
