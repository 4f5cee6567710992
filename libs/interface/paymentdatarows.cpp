#include "paymentdatarows.h"
#include "interfaceconstants.h"

#include <common/applicationpaths.h>

#include <QCoreApplication>
#include <QFile>

namespace Interface {

namespace {
QString logoOrPlaceholder(const QString& name)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (paths && isBareName(name)) {
        const QString path = paths->logosPath() + name + QStringLiteral(".png");
        if (QFile::exists(path))
            return path;
    }
    return QLatin1String(noPictureLogo);
}
}

bool isBareName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

QString providerLogoPath(const QString& providerId)
{
    return logoOrPlaceholder(providerId);
}

QString groupLogoPath(const QString& groupId)
{
    return logoOrPlaceholder(QStringLiteral("group_") + groupId);
}

PaymentDataRows paymentDataRows(const Provider& provider, const PaymentAttributeList& attributes)
{
    PaymentDataRows rows;
    for (const Field& f : provider.fields) {
        if (f.type == QLatin1String("list")) {
            for (const VarValue& v : f.values) {
                if (v.key == f.userValue)
                    rows << qMakePair(f.caption, v.value);
            }
        } else {
            rows << qMakePair(f.caption, f.userValue.toHtmlEscaped());
        }
    }
    for (const PaymentAttribute& a : attributes.filterByAction(PaymentAttribute::Show)) {
        if (a.type() == PaymentAttribute::Text)
            rows << qMakePair(a.name(), a.value());
    }
    return rows;
}

QString fieldCaption(const QString& caption)
{
    return caption.isEmpty() ? caption : QCoreApplication::translate("FieldCaption", caption.toUtf8().constData());
}

}
