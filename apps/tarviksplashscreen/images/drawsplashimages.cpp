// Draws the splash screen program's images into the folder given as the
// first argument: the two desktop wallpapers (24-bit BMP), the arrows and the
// step status signs.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
const QColor kRed(0xe5, 0x2c, 0x26);
const QColor kLight(0xff, 0xa7, 0xa7);

void wallpaper(const QString& file, const QString& word)
{
    QImage image(1280, 1024, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 1024);
    g.setColorAt(0, QColor(0xc8, 0x1e, 0x1a));
    g.setColorAt(1, QColor(0x6e, 0x0c, 0x0a));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 40), 30));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(640, 512), 180 + i * 90, 180 + i * 90);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(96);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, word);
    p.end();
    image.save(file, "BMP");
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void arrow(const QString& file, int size, bool down, const QColor& color)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath path;
    const double m = size * 0.15;
    if (down) {
        path.moveTo(m, size * 0.3);
        path.lineTo(size - m, size * 0.3);
        path.lineTo(size / 2.0, size * 0.75);
    } else {
        path.moveTo(m, size * 0.7);
        path.lineTo(size - m, size * 0.7);
        path.lineTo(size / 2.0, size * 0.25);
    }
    path.closeSubpath();
    p.drawPath(path);
    p.end();
    image.save(file, "PNG");
}

void sign(const QString& file, bool tick)
{
    QImage image = canvas(40, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(tick ? QColor(0x3c, 0xa0, 0x46) : QColor(0x8c, 0x10, 0x10));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (tick) {
        p.drawPolyline(QPolygonF({QPointF(11, 21), QPointF(17, 27), QPointF(29, 13)}));
    } else {
        p.drawLine(QPointF(13, 13), QPointF(27, 27));
        p.drawLine(QPointF(27, 13), QPointF(13, 27));
    }
    p.end();
    image.save(file, "PNG");
}

// GIF needs a writer of its own (Qt reads it only). Codes are kept at eight
// bits by a clear code every 126 pixels, so no compression table is needed.
void gifData(QByteArray& out, const QByteArray& indices)
{
    const int minCode = 7;
    const int clear = 1 << minCode;
    QByteArray codes;
    for (int i = 0; i < indices.size(); ++i) {
        if (i % 126 == 0)
            codes.append(char(clear));
        codes.append(indices.at(i));
    }
    codes.append(char(clear + 1));
    out.append(char(minCode));
    for (int i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
}

void waitSign(const QString& file)
{
    const int size = 40;
    const int frames = 8;
    QByteArray gif("GIF89a");
    auto word = [&gif](int v) { gif.append(char(v & 0xff)); gif.append(char(v >> 8)); };
    word(size);
    word(size);
    gif.append(char(0xf6));   // global table of 128 colours
    gif.append(char(0));
    gif.append(char(0));
    // Index 0 transparent, 1..8 white dots fading, the rest unused.
    for (int i = 0; i < 128; ++i) {
        const int v = i == 0 ? 0 : qMin(255, 60 + i * 24);
        gif.append(char(v)); gif.append(char(v)); gif.append(char(v));
    }
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int f = 0; f < frames; ++f) {
        gif.append("\x21\xf9\x04\x09", 4);   // restore background, transparent index
        word(10);
        gif.append(char(0));
        gif.append(char(0));
        gif.append(char(0x2c));
        word(0); word(0); word(size); word(size);
        gif.append(char(0));
        QByteArray indices(size * size, 0);
        for (int k = 0; k < frames; ++k) {
            const double angle = 2 * M_PI * k / frames;
            const double cx = 20 + 14 * std::cos(angle);
            const double cy = 20 + 14 * std::sin(angle);
            const char shade = char(1 + (k - f + frames) % frames);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 12.5)
                        indices[y * size + x] = shade;
        }
        gifData(gif, indices);
    }
    gif.append(char(0x3b));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(gif);
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    wallpaper(out + QStringLiteral("/wallpaper_ru.bmp"), QStringLiteral("ТАРВИК"));
    wallpaper(out + QStringLiteral("/wallpaper_en.bmp"), QStringLiteral("TARVIK"));
    arrow(out + QStringLiteral("/down.png"), 50, true, Qt::white);
    arrow(out + QStringLiteral("/scroll_up.png"), 40, false, QColor(0xa5, 0xa4, 0xa4));
    arrow(out + QStringLiteral("/scroll_down.png"), 40, true, QColor(0xa5, 0xa4, 0xa4));
    sign(out + QStringLiteral("/complete.png"), true);
    sign(out + QStringLiteral("/error.png"), false);
    waitSign(out + QStringLiteral("/wait.gif"));
    return 0;
}
