/*
 * Turns the bytes of a reply into a QString according to its Content-Type, and masks text meant
 * for the log. Decoding first settles whether the type is text and only then looks for a declared
 * charset.
 */
#include "replytext.h"

#include <common/logtext.h>

#include <QRegularExpression>
#include <QTextCodec>

namespace ReplyText {

namespace {

QString mediaType(const QString& contentType)
{
    // Parameters are cut off and case is folded, so "Text/XML; charset=utf-8" becomes "text/xml".
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

QByteArray charset(const QString& contentType)
{
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(contentType);
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

} // namespace

bool isText(const QString& contentType)
{
    const QString type = mediaType(contentType);
    return type.startsWith(QLatin1String("text/")) || type == QLatin1String("application/xml")
        || type.endsWith(QLatin1String("+xml"));
}

QString decode(const QByteArray& body, const QString& contentType)
{
    // Sized conversions: a body may hold NUL bytes.
    if (!isText(contentType))
        return QString::fromLatin1(body.constData(), body.size());
    const QByteArray name = charset(contentType);
    // A missing charset and one that Qt has no codec for both leave a null codec, and so fall back
    // to UTF-8.
    QTextCodec* codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    if (!codec)
        return QString::fromUtf8(body.constData(), body.size());
    return codec->toUnicode(body);
}

QString maskSecrets(const QString& text)
{
    return LogText::maskedXml(text);
}

} // namespace ReplyText
