#pragma once

#include <QString>

// A value written into the updater's hand-made markup (the update report,
// procwarden's command params): &, < and " escaped, the rest as given.
inline QString xmlValue(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}
