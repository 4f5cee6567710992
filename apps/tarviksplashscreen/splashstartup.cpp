#include "splashstartup.h"
#include "splashconstants.h"

#include <common/settings.h>

#include <QCoreApplication>
#include <QStringList>

namespace SplashStartup {

template <typename G>
QString settingText(typename G::key k)
{
    return Settings::instance()->getValue<G>(k).toString();
}

QString versionText()
{
    return QStringLiteral("%1.%2").arg(QLatin1String(SplashConstants::version),
                                       QLatin1String(SplashConstants::revision));
}

QString infoLine()
{
    const QString item = QStringLiteral("<span style='font-weight: bold; color: #ffa7a7'>%1</span>: "
                                        "<span style='color: #ffa7a7'>%2</span>");
    const QList<QPair<QString, QString>> values = {
        {QCoreApplication::translate("QObject", "The owner of the terminal"),
         settingText<Setting::general>(Setting::general::dealerPerson)},
        {QCoreApplication::translate("QObject", "Point number"), settingText<Setting::auth>(Setting::auth::pointId)},
        {QCoreApplication::translate("QObject", "Office address"),
         settingText<Setting::general>(Setting::general::dealerOffice)},
        {QCoreApplication::translate("QObject", "Support phone"),
         settingText<Setting::general>(Setting::general::supportPhone)},
    };
    QStringList items{item.arg(QCoreApplication::translate("QObject", "version")).arg(versionText())};
    for (const auto& v : values) {
        if (!v.second.isEmpty())
            items << item.arg(v.first).arg(v.second.toHtmlEscaped());
    }
    return items.join(QStringLiteral(". "));
}

template QString settingText<Setting::general>(Setting::general::key);
template QString settingText<Setting::auth>(Setting::auth::key);
}
