#include "field.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Characters that carry a meaning in a Qt input mask.
const QString kQtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");

bool isPlaceholder(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb").contains(c);
}

} // namespace

Field::Field()
    : required(false), minLength(0), maxLength(0), number(false), order(0)
{
}

void Field::delphiToQtMask(const QString& mask, QString& qtMask, bool& flag)
{
    qtMask.clear();
    if (mask.isEmpty())
        return;

    // The two trailing sections are optional: ";<save literals>;<blank char>".
    QString body = mask;
    QChar blank = QLatin1Char('_');
    const QStringList parts = mask.split(QLatin1Char(';'));
    if (parts.size() >= 3 && parts.at(parts.size() - 2).size() <= 1 && parts.last().size() <= 1) {
        body = parts.mid(0, parts.size() - 2).join(QLatin1Char(';'));
        flag = parts.at(parts.size() - 2) != QLatin1String("0");
        if (!parts.last().isEmpty())
            blank = parts.last().at(0);
    } else if (parts.size() == 2 && parts.last().size() <= 1) {
        body = parts.first();
        flag = parts.last() != QLatin1String("0");
    }

    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        switch (c.unicode()) {
        case '0': qtMask += QLatin1Char('9'); break;
        case '9': qtMask += QLatin1Char('0'); break;
        case '#': qtMask += QLatin1Char('#'); break;
        case 'L': qtMask += QLatin1Char('A'); break;
        case 'l': qtMask += QLatin1Char('a'); break;
        case 'A': qtMask += QLatin1Char('N'); break;
        case 'a': qtMask += QLatin1Char('n'); break;
        case 'C': qtMask += QLatin1Char('X'); break;
        case 'c': qtMask += QLatin1Char('x'); break;
        case '>': qtMask += QLatin1Char('>'); break;
        case '!': break;                                   // blank trimming has no Qt form
        case '_': qtMask += QLatin1Char(' '); break;
        case '<':
            if (i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
                qtMask += QLatin1Char('!');
                ++i;
            } else {
                qtMask += QLatin1Char('<');
            }
            break;
        case '\\':
            if (i + 1 < body.size()) {
                ++i;
                if (kQtMeta.contains(body.at(i)))
                    qtMask += QLatin1Char('\\');
                qtMask += body.at(i);
            }
            break;
        default:
            if (kQtMeta.contains(c))
                qtMask += QLatin1Char('\\');
            qtMask += c;
        }
    }
    if (!qtMask.isEmpty())
        qtMask += QLatin1Char(';') + blank;
}

QString Field::validateMask(const QString& qtMask, const QString& text, bool saveLiterals, bool keepBlanks)
{
    if (qtMask.isEmpty())
        return text;

    QString body = qtMask;
    QChar blank = QLatin1Char(' ');
    const int sep = qtMask.lastIndexOf(QLatin1Char(';'));
    if (sep >= 0 && sep == qtMask.size() - 2 && (sep == 0 || qtMask.at(sep - 1) != QLatin1Char('\\'))) {
        body = qtMask.left(sep);
        blank = qtMask.at(sep + 1);
    }

    // One token a text position: a placeholder or a literal character.
    struct Token { bool literal; QChar c; };
    QList<Token> tokens;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            tokens.append({true, body.at(++i)});
        } else if (isPlaceholder(c)) {
            tokens.append({false, c});
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')
                   || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('{')
                   || c == QLatin1Char('}')) {
            continue;
        } else {
            tokens.append({true, c});
        }
    }

    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i >= tokens.size()) {
            out += c;
            continue;
        }
        const Token& t = tokens.at(i);
        if (t.literal) {
            if (saveLiterals)
                out += c;
        } else if (c != blank || keepBlanks) {
            out += c;
        }
    }
    return out;
}

QString Field::valueFromText(const QString& text) const
{
    if (isList()) {
        for (const VarValue& v : values)
            if (v.value == text)
                return v.key;
    }
    // A masked entry shows its literals and blanks; the value keeps the
    // literals only when the mask says so, as the admin numbers compare.
    QString qtMask;
    bool saveLiterals = false;
    delphiToQtMask(mask, qtMask, saveLiterals);
    return validateMask(qtMask, text, saveLiterals, false);
}

QString Field::textForValue(const QString& value) const
{
    for (const VarValue& v : values)
        if (v.key == value)
            return v.value;
    return value;
}

bool Field::check(const QString& value) const
{
    if (value.isEmpty())
        return !required;
    if (minLength > 0 && value.size() < minLength)
        return false;
    if (maxLength > 0 && value.size() > maxLength)
        return false;
    if (number) {
        for (const QChar c : value)
            if (!c.isDigit())
                return false;
    }
    if (!regexp.isEmpty()) {
        const QRegularExpression re(QRegularExpression::anchoredPattern(regexp));
        if (!re.isValid() || !re.match(value).hasMatch())
            return false;
    }
    return true;
}

bool Field::operator==(const Field& o) const
{
    return name == o.name && caption == o.caption && type == o.type && mask == o.mask && regexp == o.regexp
        && required == o.required && minLength == o.minLength && maxLength == o.maxLength
        && defaultValue == o.defaultValue && number == o.number && order == o.order && values == o.values
        && userValue == o.userValue && soundFileName == o.soundFileName;
}

Field FieldList::atByName(const QString& name) const
{
    const int i = indexOfName(name);
    return i >= 0 ? at(i) : Field();
}

int FieldList::indexOfName(const QString& name) const
{
    for (int i = 0; i < size(); ++i)
        if (at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field FieldList::takeByName(const QString& name)
{
    const int i = indexOfName(name);
    return i >= 0 ? takeAt(i) : Field();
}

void FieldList::removeByNames(const QStringList& names)
{
    for (const QString& n : names) {
        int i;
        while ((i = indexOfName(n)) >= 0)
            removeAt(i);
    }
}
