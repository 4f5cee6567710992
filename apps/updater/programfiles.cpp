/*
 * Maps the action words of an update description to enum values and cuts a program path down to
 * the name looked for among processes.
 */
#include "programfiles.h"

#include <QRegularExpression>
#include <QStringList>

void ProgramFiles::setAction(const QString& text, bool before)
{
    const QString word = text.toLower();
    const ActionType action = word == QLatin1String("stop") ? Stop
                            : word == QLatin1String("run") ? Start
                                                            : NoAction;
    if (before)
        beforeUpdate = action;
    else
        afterUpdate = action;
}

QString ProgramFiles::processName() const
{
    if (isService)
        return name;
    // An unexpanded macro and the slash behind it say nothing of the file name.
    static const QRegularExpression macro(QStringLiteral("%.*%/"), QRegularExpression::CaseInsensitiveOption);
    QString rest = name;
    rest.remove(macro);
    // "%dir%/bin/gate" has lost "%dir%/" here, splits into "bin" and "gate" and yields "gate"; a
    // name of slashes alone leaves no piece and is returned unchanged.
    const QStringList pieces = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.last();
}
