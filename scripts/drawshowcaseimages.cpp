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

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    save(search(), "search");
    save(terminalInfo(), "terminal_info");
    save(paymentInfo(), "payment_info");
    save(mainMenu(), "mainMenu_white");
    return 0;
}
