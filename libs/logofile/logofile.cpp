#include "logofile.h"

#include <common/logolimits.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace LogoFile {

QString refusal(const QString& path)
{
    const qint64 bytes = QFileInfo(path).size();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (bytes > LogoLimits::maxBytes || size.width() > LogoLimits::maxSide || size.height() > LogoLimits::maxSide)
        return QStringLiteral("%1x%2 px, %3 bytes (at most %4 px a side, %5 bytes)")
            .arg(size.width())
            .arg(size.height())
            .arg(bytes)
            .arg(LogoLimits::maxSide)
            .arg(LogoLimits::maxBytes);
    // A header can be whole while the rest is cut or damaged: only decoding
    // tells, and a screen handed such a file draws a broken-document icon.
    const QImage picture = reader.read();
    if (picture.isNull())
        return QStringLiteral("no picture that decodes (%1)").arg(reader.errorString());
    return QString();
}

}
