#include "replytext.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace ReplyText {

namespace {

QString mediaType(const QString& contentType)
{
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
    QTextCodec* codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    if (!codec)
        return QString::fromUtf8(body.constData(), body.size());
    return codec->toUnicode(body);
}

QString maskSecrets(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("(<(password|signature|pwd)(?:\\s[^>]*)?>)(.*?)(</\\2\\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    int last = 0;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.midRef(last, m.capturedStart(3) - last);
        out += QString(m.capturedLength(3) ? 8 : 0, QLatin1Char('*'));
        last = m.capturedEnd(3);
    }
    out += text.midRef(last);
    return out;
}

} // namespace ReplyText
