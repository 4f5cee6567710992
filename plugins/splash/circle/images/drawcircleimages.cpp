// Draws the attract screen's images into the folder given as the first
// argument, in the sizes the scene lays out.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {
// Set once in main() before anything is drawn; save() puts it before each file name.
QString g_out;

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the areas around a shape would
    // show garbage.
    image.fill(Qt::transparent);
    return image;
}

void save(const QImage& image, const QString& name)
{
    image.save(g_out + QLatin1Char('/') + name, "PNG");
}

void background(const QString& name, const QString& title)
{
    // Opaque, and not filled first, because the gradient below covers every pixel.
    QImage image(1280, 1024, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 1024);
    g.setColorAt(0, QColor(0xf2, 0xf2, 0xf2));
    g.setColorAt(1, QColor(0xd8, 0xd8, 0xd8));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(0x1e, 0x6f, 0xb8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(40, 30, 90, 90));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(62, 58, 46, 34), 6, 6);
    p.setPen(QColor(0x1e, 0x6f, 0xb8));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    // The point is the left end of the text's baseline, not its top: the letters stand above y =
    // 90, beside the disc.
    p.drawText(QPointF(150, 90), title);
    // Ends painting before the image is saved, so that nothing is still pending on it.
    p.end();
    save(image, name);
}

void button(const QString& name, int w, int h, const QColor& top, const QColor& bottom, int radius)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    // The 2 pixel outline is centred on the path, so an inset of 1 keeps it whole: at a width of
    // 388 the path runs from 1 to 387 and the outline covers 0 to 388.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), radius, radius);
    p.end();
    save(image, name);
}

void disc(const QString& name)
{
    QImage image = canvas(200, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1e, 0x6f, 0xb8), 4));
    p.setBrush(Qt::white);
    // The 4 pixel outline reaches from 2 to 198, which leaves a clear margin for the smoothed
    // edge.
    p.drawEllipse(QRectF(4, 4, 192, 192));
    p.end();
    save(image, name);
}

void flag(const QString& name, const QList<QColor>& stripes)
{
    QImage image = canvas(30, 30);
    QPainter p(&image);
    // Whole-number division: three stripes are 6 pixels high each, at y = 5, 11 and 17, and end at
    // 23, with the rest of the 30 transparent. The list must not be empty, as its size is the
    // divisor.
    const int h = 20 / stripes.size();
    for (int i = 0; i < stripes.size(); ++i)
        p.fillRect(0, 5 + i * h, 30, h, stripes.at(i));
    p.end();
    save(image, name);
}

void terminal(const QString& name)
{
    QImage image = canvas(400, 144);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(10, 8, 70, 128), 8, 8);
    p.setBrush(QColor(0x7f, 0xc4, 0xff));
    p.drawRect(QRectF(20, 20, 50, 36));
    p.setBrush(QColor(0x1e, 0x6f, 0xb8));
    p.drawRoundedRect(QRectF(92, 40, 300, 64), 12, 12);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(22);
    p.setFont(f);
    // Uses the rectangle of the blue box above, so the text is centred in it; move both together.
    p.drawText(QRectF(92, 40, 300, 64), Qt::AlignCenter, QStringLiteral("Pay here, day and night"));
    p.end();
    save(image, name);
}
}

int main(int argc, char** argv)
{
    // Has to be set before the application object, which loads the platform plugin; the tool then
    // runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed for drawing text, and it strips the options Qt knows from argc and argv, so the check
    // below counts only what is left.
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    background(QStringLiteral("bgwithlogoEn.png"), QStringLiteral("Wallet"));
    background(QStringLiteral("bgwithlogo.png"), QStringLiteral("Кошелек"));
    disc(QStringLiteral("banner_back.png"));
    const QColor blue(0x2a, 0x85, 0xd6), deep(0x14, 0x55, 0x9a), dark(0x10, 0x40, 0x78);
    // A pressed image starts from the colour its normal one ends with, so it looks darker, and is
    // a few pixels larger: 390 by 136 against 388 by 133.
    button(QStringLiteral("roofButton.png"), 388, 133, blue, deep, 30);
    button(QStringLiteral("roofButtonPressed.png"), 390, 136, deep, dark, 30);
    button(QStringLiteral("middleButton.png"), 426, 134, QColor(0xf0, 0x8a, 0x24), QColor(0xd2, 0x62, 0x0a), 30);
    button(QStringLiteral("middleButtonPressed.png"), 427, 137, QColor(0xd2, 0x62, 0x0a), QColor(0xa8, 0x48, 0x04), 30);
    button(QStringLiteral("bottomButton.png"), 388, 133, blue, deep, 30);
    button(QStringLiteral("bottomButtonPressed.png"), 391, 137, deep, dark, 30);
    terminal(QStringLiteral("0_0.png"));
    const QColor light(0xff, 0xff, 0xff), grey(0xe2, 0xe2, 0xe2);
    button(QStringLiteral("info.png"), 292, 46, light, grey, 22);
    button(QStringLiteral("langWoIcon.png"), 138, 45, light, grey, 22);
    button(QStringLiteral("langWithIcon.png"), 137, 45, light, grey, 22);
    button(QStringLiteral("searchWithIcon.png"), 138, 45, light, grey, 22);
    button(QStringLiteral("weather.png"), 291, 45, light, grey, 22);
    button(QStringLiteral("currency.png"), 597, 45, light, grey, 22);
    // A radius of half the height gives fully round ends.
    button(QStringLiteral("clock.png"), 235, 30, light, grey, 15);
    flag(QStringLiteral("en.png"), {QColor(0x01, 0x21, 0x69), Qt::white, QColor(0xc8, 0x10, 0x2e)});
    flag(QStringLiteral("ru.png"), {Qt::white, QColor(0x00, 0x39, 0xa6), QColor(0xd5, 0x2b, 0x1e)});
    return 0;
}
