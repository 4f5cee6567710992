#include "textgrouping.h"

QString groupByFour(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (int i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (i % 4 == 3)
            out += QLatin1Char(' ');
    }
    return out;
}
