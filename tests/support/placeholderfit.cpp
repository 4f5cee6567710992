#include "placeholderfit.h"

#include <QImage>
#include <QLineEdit>

namespace PlaceholderFit {

namespace {
// The frame and the text margins lie within this many pixels of each side.
const int Edge = 6;
const int Spare = 400;

// Whether the middle of the narrow picture is the wide one's at some shift:
// a placeholder that is aligned right or centred moves as the edit widens.
bool sameAtSomeShift(const QImage& narrow, const QImage& wide)
{
    for (int shift = 0; shift <= wide.width() - narrow.width(); ++shift) {
        bool same = true;
        for (int y = 0; y < narrow.height() && same; ++y)
            for (int x = Edge; x < narrow.width() - Edge && same; ++x)
                same = narrow.pixel(x, y) == wide.pixel(x + shift, y);
        if (same)
            return true;
    }
    return false;
}
}

bool drawnWhole(QLineEdit* edit)
{
    if (!edit->text().isEmpty() || edit->placeholderText().isEmpty() || edit->width() <= 2 * Edge)
        return true;
    const QSize size = edit->size();
    const QSize least = edit->minimumSize(), most = edit->maximumSize();
    const QImage narrow = edit->grab().toImage();
    edit->setFixedWidth(size.width() + Spare);
    const QImage wide = edit->grab().toImage();
    edit->setMinimumSize(least);
    edit->setMaximumSize(most);
    edit->resize(size);
    return sameAtSomeShift(narrow, wide);
}

QStringList cutPlaceholders(QWidget* window)
{
    QStringList cut;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (e->isVisibleTo(window) && !drawnWhole(e))
            cut << QStringLiteral("%1 cuts its placeholder \"%2\" in %3 pixels")
                       .arg(e->objectName(), e->placeholderText())
                       .arg(e->width());
    }
    return cut;
}

}
