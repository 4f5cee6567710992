#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Draws the bar codes of the receipt mark-up. Types, without regard to case:
// "ean13", "ean8", "upc-a", "upc-e" (the check digit is added when left out
// and must be right when given), "code39", "code128" and "itf" (an even
// number of digits). Any other type, or data the type cannot carry, gives a
// null image.
class Barcode
{
public:
    // width: the whole image's width in pixels (0: two pixels a module);
    // height: the bars' height in pixels (0: 80).
    static QPixmap generate(const QString& code, const QString& type, int width, int height);
    // The same without a GUI application.
    static QImage generateImage(const QString& code, const QString& type, int width, int height);

    // The modules from the first bar to the last, true for a bar; empty when
    // the data cannot be drawn.
    static QVector<bool> modules(const QString& code, const QString& type);
};
