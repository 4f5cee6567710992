#include "c6mask.h"

#include <QRegularExpression>
#include <QStringList>

namespace C6Mask {

QString secret()
{
    return QStringLiteral("********");
}

QString tail(const QString& text)
{
    if (text.size() <= 4)
        return QString(text.size(), QLatin1Char('*'));
    return QStringLiteral("****") + text.right(4);
}

QByteArray fields(const QByteArray& text, const QStringList& names, bool tailOnly)
{
    QString out = QString::fromUtf8(text);
    for (const QString& name : names) {
        // A quoted name, a colon, and a value in the same kind of quotes, with
        // backslash escapes inside.
        const QRegularExpression re(
            QStringLiteral("(([\"'])%1\\2\\s*:\\s*)([\"'])((?:\\\\.|(?!\\3).)*)\\3")
                .arg(QRegularExpression::escape(name)),
            QRegularExpression::CaseInsensitiveOption);
        QString result;
        int last = 0;
        auto it = re.globalMatch(out);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            result += out.midRef(last, m.capturedStart(4) - last);
            result += tailOnly ? tail(m.captured(4)) : secret();
            last = m.capturedEnd(4);
        }
        result += out.midRef(last);
        out = result;
    }
    return out.toUtf8();
}

} // namespace C6Mask
