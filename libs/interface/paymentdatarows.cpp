#include "paymentdatarows.h"
#include "interfaceconstants.h"

#include <common/applicationpaths.h>
#include <common/logolimits.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSet>

namespace Interface {

bool drawableLogo(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    QImageReader reader(path);
    const QSize size = reader.size();
    if (file.size() <= LogoLimits::maxBytes && size.width() <= LogoLimits::maxSide
        && size.height() <= LogoLimits::maxSide)
        return true;
    // Every page fill asks again: one line a file and version.
    static QMutex mutex;
    static QSet<QString> logged;
    const QString key = file.filePath() + QLatin1Char('|') + QString::number(file.lastModified().toMSecsSinceEpoch());
    QMutexLocker lock(&mutex);
    if (!logged.contains(key)) {
        logged.insert(key);
        qWarning().noquote() << QStringLiteral("Logo refused: %1 is %2x%3 px, %4 bytes (at most %5 px a side, %6 bytes)")
                                    .arg(file.filePath())
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(file.size())
                                    .arg(LogoLimits::maxSide)
                                    .arg(LogoLimits::maxBytes);
    }
    return false;
}

namespace {
QString logoOrPlaceholder(const QString& name)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (paths && isBareName(name)) {
        const QFileInfo file(paths->logosPath() + name + QStringLiteral(".png"));
        if (file.isFile() && drawableLogo(file.filePath()))
            return file.filePath();
    }
    return QLatin1String(noPictureLogo);
}

bool isBidiControl(ushort u)
{
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
}

QString plainName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph
            || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (category != QChar::Other_Control && !isBidiControl(c.unicode()))
            out += c;
    }
    return out;
}

QString htmlName(const QString& text)
{
    return plainName(text).toHtmlEscaped();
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
                    rows << qMakePair(htmlName(f.caption), htmlName(v.value));
            }
        } else {
            rows << qMakePair(htmlName(f.caption), f.userValue.toHtmlEscaped());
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
    return caption.isEmpty() ? caption
                             : plainName(QCoreApplication::translate("FieldCaption", caption.toUtf8().constData()));
}

}
