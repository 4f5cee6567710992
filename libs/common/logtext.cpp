#include "logtext.h"

#include <QRegularExpression>

namespace LogText {

namespace {

const char Asterisks[] = "********";

// Copies text with the content of every secret element (and of every CDATA
// section when cdata is set) replaced by asterisks. With openTail, an
// element or section without its end is masked to the end of the text: the
// text is a head cut from a longer one.
QString masked(const QString& text, bool cdata, bool openTail)
{
    static const QRegularExpression openers(
        QStringLiteral("<!\\[CDATA\\[|<(password|signature|pwd)(?:\\s[^>]*)?>"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(text.size());
    int pos = 0;
    QRegularExpressionMatchIterator it = openers.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch open = it.next();
        if (open.capturedStart() < pos)
            continue;
        const bool section = open.capturedLength(1) == 0;
        if (section && !cdata)
            continue;
        const int contentStart = open.capturedEnd();
        out += text.midRef(pos, contentStart - pos);
        int closeStart = -1;
        int closeEnd = -1;
        if (section) {
            closeStart = text.indexOf(QLatin1String("]]>"), contentStart);
            closeEnd = closeStart < 0 ? -1 : closeStart + 3;
        } else {
            const QRegularExpression closer(QStringLiteral("</%1\\s*>").arg(open.captured(1)),
                                            QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch close = closer.match(text, contentStart);
            if (close.hasMatch()) {
                closeStart = close.capturedStart();
                closeEnd = close.capturedEnd();
            }
        }
        if (closeStart < 0) {
            if (openTail) {
                if (contentStart < text.size())
                    out += QLatin1String(Asterisks);
                return out;
            }
            pos = contentStart;
            continue;
        }
        if (closeStart > contentStart)
            out += QLatin1String(Asterisks);
        out += text.midRef(closeStart, closeEnd - closeStart);
        pos = closeEnd;
    }
    out += text.midRef(pos);
    return out;
}

} // namespace

QString cutNote(qint64 whole, const char* unit)
{
    return QStringLiteral(" ... (%1 %2)").arg(whole).arg(QLatin1String(unit));
}

QString head(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit) + cutNote(text.size(), "characters");
}

QString xmlHead(const QString& text, int limit)
{
    // An element without its end hides the rest: the peer may have cut it.
    if (text.size() <= limit)
        return masked(text, true, true);
    return masked(text.left(limit), true, true) + cutNote(text.size(), "characters");
}

QString maskedXml(const QString& text)
{
    return masked(text, false, false);
}

QString hexHead(const QByteArray& bytes, int limit, char separator)
{
    const QByteArray shown = bytes.left(limit);
    const QString hex = QString::fromLatin1(separator ? shown.toHex(separator) : shown.toHex());
    return bytes.size() <= limit ? hex : hex + cutNote(bytes.size(), "bytes");
}

QString withoutCredentials(const QString& text)
{
    // Up to the last "@" before the path: a password may hold one.
    static const QRegularExpression userInfo(QStringLiteral("\\b([A-Za-z][A-Za-z0-9+.-]*://)[^\\s/?#\"']*@"));
    QString out = text;
    out.replace(userInfo, QStringLiteral("\\1"));
    return out;
}

} // namespace LogText
