/*
 * Shortens text to fit by a binary search over its length.
 */
#include "textfit.h"

namespace TextFit {

QString start(const QString& text, int n)
{
    n = qBound(0, n, text.size());
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n).trimmed() + QChar(0x2026);
}

int longest(int length, const std::function<bool(int n)>& fits)
{
    int fitting = 0;
    int tooLong = length;
    // The full length is taken as too long and not tried; with length 10 the first try is 5.
    while (tooLong - fitting > 1) {
        const int n = (fitting + tooLong) / 2;
        if (fits(n))
            fitting = n;
        else
            tooLong = n;
    }
    return fitting;
}

}
