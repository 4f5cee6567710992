// Draws the showcase skin's images with QPainter. Build and run from the
// tree's root:
//   g++ -std=c++17 -fPIC scripts/drawshowcaseimages.cpp -o /tmp/drawshowcaseimages \
//       $(pkg-config --cflags --libs Qt5Gui) && QT_QPA_PLATFORM=offscreen /tmp/drawshowcaseimages
// Writes plugins/forms/showcase/images/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QString outRoot = QStringLiteral("plugins/forms/showcase/images/");

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void save(const QImage& img, const QString& name)
{
    QDir().mkpath(outRoot);
    img.save(outRoot + name + ".png");
}

QPen whitePen(double width)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A magnifying glass.
QImage search()
{
    QImage img = canvas(41, 43);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(whitePen(5));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.drawLine(QPointF(25, 26), QPointF(37, 39));
    return img;
}

// A kiosk: a screen over a stand, with an "i" on the screen.
QImage terminalInfo()
{
    QImage img = canvas(72, 69);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(whitePen(4));
    p.drawRoundedRect(QRectF(8, 4, 56, 38), 4, 4);
    p.drawLine(QPointF(36, 42), QPointF(36, 58));
    p.drawLine(QPointF(20, 64), QPointF(52, 64));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(36, 14), 2, 2);
    p.drawLine(QPointF(36, 21), QPointF(36, 34));
    return img;
}

// A banknote with a coin on it.
QImage paymentInfo()
{
    QImage img = canvas(81, 47);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(whitePen(4));
    p.drawRoundedRect(QRectF(3, 3, 75, 41), 4, 4);
    p.drawEllipse(QPointF(40.5, 23.5), 10, 10);
    return img;
}

// A house: the way back to the main menu.
QImage mainMenu()
{
    QImage img = canvas(170, 135);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(whitePen(12));
    QPainterPath roof;
    roof.moveTo(15, 70);
    roof.lineTo(85, 10);
    roof.lineTo(155, 70);
    p.drawPath(roof);
    p.drawRect(QRectF(40, 65, 90, 60));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(75, 90, 20, 35));
    return img;
}

// A rounded key face with a glyph drawn by the caller.
QImage keyFace(int w, int h, const QColor& face, const std::function<void(QPainter&)>& glyph)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
    p.setPen(whitePen(4));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return img;
}

void backspaceGlyph(QPainter& p)
{
    QPainterPath arrow;
    arrow.moveTo(40, 40);
    arrow.lineTo(52, 28);
    arrow.lineTo(86, 28);
    arrow.lineTo(86, 52);
    arrow.lineTo(52, 52);
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.drawLine(QPointF(60, 34), QPointF(72, 46));
    p.drawLine(QPointF(72, 34), QPointF(60, 46));
}

void enterGlyph(QPainter& p)
{
    p.drawLine(QPointF(88, 60), QPointF(88, 100));
    p.drawLine(QPointF(88, 100), QPointF(36, 100));
    p.drawLine(QPointF(36, 100), QPointF(48, 88));
    p.drawLine(QPointF(36, 100), QPointF(48, 112));
}

void deleteGlyph(QPainter& p)
{
    Q_UNUSED(p);
}

// A scroll arrow: a grey triangle pointing up or down.
QImage scrollArrow(bool up)
{
    QImage img = canvas(16, 10);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa5, 0xa4, 0xa4));
    QPainterPath tip;
    tip.moveTo(0, up ? 10 : 0);
    tip.lineTo(16, up ? 10 : 0);
    tip.lineTo(8, up ? 0 : 10);
    tip.closeSubpath();
    p.drawPath(tip);
    return img;
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    save(search(), "search");
    save(terminalInfo(), "terminal_info");
    save(paymentInfo(), "payment_info");
    save(mainMenu(), "mainMenu_white");
    const QColor black(Qt::black), red(0xE2, 0x2F, 0x2F), darkRed(156, 28, 20);
    save(keyFace(124, 81, black, backspaceGlyph), "key_backspace");
    save(keyFace(124, 81, red, backspaceGlyph), "key_backspace_pressed");
    save(keyFace(123, 163, black, enterGlyph), "key_enter");
    save(keyFace(123, 163, red, enterGlyph), "key_enter_pressed");
    // The Delete button's text is its own; the face only carries the colour.
    save(keyFace(219, 101, darkRed, deleteGlyph), "delete");
    save(keyFace(219, 101, black, deleteGlyph), "delete_pressed");
    // The service-zone button: a rounded face its border image stretches.
    save(keyFace(400, 184, darkRed, deleteGlyph), "roundedRect");
    save(keyFace(400, 184, black, deleteGlyph), "roundedRect_pressed");
    save(scrollArrow(true), "scroll_up");
    save(scrollArrow(false), "scroll_down");
    return 0;
}
