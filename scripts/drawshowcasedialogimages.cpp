// Draws the images of the showcase's dialogs, dispense and out-of-service
// screens with QPainter. Build and run from the tree's root:
//   g++ -std=c++17 -fPIC scripts/drawshowcasedialogimages.cpp -o /tmp/drawshowcasedialogimages \
//       $(pkg-config --cflags --libs Qt5Gui) && QT_QPA_PLATFORM=offscreen /tmp/drawshowcasedialogimages
// Writes plugins/forms/showcase/plugin/images/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The path is relative, so it resolves against the working directory. The trailing slash has to
// stay, because save() joins the folder and the name without adding one.
const QString outRoot = QStringLiteral("plugins/forms/showcase/plugin/images/");

QImage canvas(int w, int h)
{
    // QImage leaves new pixels uninitialised, so the fill must come before any drawing or stray
    // colours would show around the shapes.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void save(const QImage& img, const QString& name)
{
    QDir().mkpath(outRoot);
    img.save(outRoot + name + ".png");
}

// A white ring with a glyph of the given text in it.
QImage ringIcon(int size, const QString& glyph, const QColor& fill)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The line width follows the size: 206 gives 10.3. The ellipse is inset by a full width while
    // the stroke is centred on its edge, so half a width stays clear at each side.
    const double pen = size / 20.0;
    p.setPen(QPen(Qt::white, pen));
    p.setBrush(fill);
    p.drawEllipse(QRectF(pen, pen, size - 2 * pen, size - 2 * pen));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The glyph takes a little over half the icon's height, cut to whole pixels: 206 gives 113 and
    // 128 gives 70.
    font.setPixelSize(int(size * 0.55));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return img;
}

// A green disc with a tick.
QImage ok()
{
    QImage img = canvas(210, 209);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xb3, 0x4a));
    p.drawEllipse(QRectF(5, 5, 200, 199));
    p.setPen(QPen(Qt::white, 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(55, 108);
    tick.lineTo(92, 145);
    tick.lineTo(158, 70);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return img;
}

// A stack of gold coins.
QImage coins()
{
    QImage img = canvas(211, 231);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xf2, 0xb7, 0x2c), edge(0xb8, 0x82, 0x10);
    // The coins go from the bottom up, with tops from y 180 to y 30, so that each new coin covers
    // the back of the one under it.
    for (int i = 0; i < 6; ++i) {
        const QRectF coin(20, 180 - i * 30, 171, 46);
        p.setPen(QPen(edge, 4));
        p.setBrush(gold);
        p.drawRect(QRectF(coin.left(), coin.center().y(), coin.width(), 18));
        p.drawEllipse(coin.translated(0, 18));
        p.setPen(Qt::NoPen);
        // This strip has no outline and hides the lines crossing the coin's side. It is inset by
        // 2, half the outline's width, so the left and right edges survive.
        p.drawRect(QRectF(coin.left() + 2, coin.center().y(), coin.width() - 4, 18));
        p.setPen(QPen(edge, 4));
        p.drawEllipse(coin);
    }
    return img;
}

// A white paper receipt with its lines.
QImage receipt()
{
    QImage img = canvas(111, 130);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath paper;
    paper.moveTo(10, 5);
    paper.lineTo(101, 5);
    paper.lineTo(101, 125);
    // The torn edge runs right to left. The 91 pixels between x 101 and x 10 make exactly seven
    // teeth of 13, so the last one ends under the left edge and closeSubpath() draws a straight
    // side.
    for (int x = 101; x > 10; x -= 13) {
        paper.lineTo(x - 6.5, 118);
        paper.lineTo(x - 13, 125);
    }
    paper.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(paper);
    p.setPen(QPen(QColor(0x97, 0x97, 0x97), 5, Qt::SolidLine, Qt::RoundCap));
    for (int y = 25; y <= 95; y += 17)
        p.drawLine(25, y, y == 95 ? 60 : 86, y);
    return img;
}

}

int main(int argc, char** argv)
{
    // The application object must exist before ringIcon() uses a font.
    QGuiApplication app(argc, argv);
    const QColor transparent(Qt::transparent), red(0xE2, 0x2F, 0x2F);
    save(ringIcon(206, QStringLiteral("i"), transparent), "icon_info");
    save(ringIcon(206, QStringLiteral("!"), red), "icon_error");
    save(ringIcon(206, QStringLiteral("?"), transparent), "icon_question");
    save(ringIcon(128, QStringLiteral("!"), transparent), "error");
    save(ringIcon(128, QStringLiteral("i"), transparent), "information");
    save(ok(), "ok");
    save(coins(), "coins");
    save(receipt(), "receipt");
    return 0;
}
