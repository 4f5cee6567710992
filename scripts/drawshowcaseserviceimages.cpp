// Draws the showcase skin's service screen images with QPainter. Build and
// run from the tree's root:
//   g++ -std=c++17 -fPIC scripts/drawshowcaseserviceimages.cpp -o /tmp/drawshowcaseserviceimages \
//       $(pkg-config --cflags --libs Qt5Gui) && QT_QPA_PLATFORM=offscreen /tmp/drawshowcaseserviceimages
// Writes plugins/forms/showcase/service/images/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace {

const QString outRoot = QStringLiteral("plugins/forms/showcase/service/images/");

// Draws on a transparent canvas of the size with an antialiased painter.
void draw(const QString& name, int w, int h, const std::function<void(QPainter&)>& paint)
{
    // The image starts with undefined pixels, so it is cleared before the painter is opened on it.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved, so all drawing is finished
        // by then. The callback gets the painter only for the length of the call and must not keep
        // it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    QDir().mkpath(outRoot);
    // The name becomes the file name unchanged, so two calls with the same name would leave only
    // the later picture.
    img.save(outRoot + name + QStringLiteral(".png"));
}

QPen pen(const QColor& c, double width)
{
    // Round caps let a single drawPoint() show as a dot as wide as the pen, which the "i" of
    // admin_info relies on.
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

const QColor white = Qt::white;

// The menu's icons: white line drawings for the red tool buttons.
void menuIcons()
{
    draw("adming_encashment", 113, 57, [](QPainter& p) {
        p.setPen(pen(white, 4));
        p.drawRoundedRect(QRectF(4, 6, 105, 45), 5, 5);
        p.drawEllipse(QPointF(56.5, 28.5), 13, 13);
        p.drawLine(QPointF(18, 18), QPointF(18, 39));
        p.drawLine(QPointF(95, 18), QPointF(95, 39));
    });
    draw("admin_test-receipt", 64, 72, [](QPainter& p) {
        p.setPen(pen(white, 4));
        QPainterPath path;
        path.moveTo(8, 4);
        path.lineTo(56, 4);
        path.lineTo(56, 68);
        // The torn edge goes from right to left: x runs 52, 44, 36 down to 12, while y alternates
        // between 62 and 68. The line after the loop brings it to the left corner.
        for (int i = 0; i < 6; ++i)
            path.lineTo(56 - 4 - i * 8, i % 2 ? 68 : 62);
        path.lineTo(8, 68);
        path.closeSubpath();
        p.drawPath(path);
        for (int y : {20, 32, 44})
            p.drawLine(QPointF(18, y), QPointF(46, y));
    });
    draw("admin-settings", 71, 70, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        const QPointF c(35.5, 35);
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            // Each tooth is turned about the centre with its own saved state. Without the restore
            // the shifts and turns would add up from one tooth to the next.
            p.save();
            p.translate(c);
            p.rotate(i * 45);
            // The tooth reaches from 33 to 17 above the centre, so its foot lies under the disc of
            // radius 23 and no gap shows between them.
            p.drawRoundedRect(QRectF(-7, -33, 14, 16), 2, 2);
            p.restore();
        }
        p.drawEllipse(c, 23, 23);
        // Clear mode erases to transparent whatever the brush is, which makes the hole show the
        // button behind. It must come after the teeth and the disc, and nothing drawn later in
        // this mode would be visible.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(c, 10, 10);
    });
    draw("admin_database", 65, 65, [](QPainter& p) {
        p.setPen(pen(white, 4));
        p.drawEllipse(QRectF(6, 4, 53, 16));
        p.drawLine(QPointF(6, 12), QPointF(6, 53));
        p.drawLine(QPointF(59, 12), QPointF(59, 53));
        // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Starting
        // at 180 and going on by 180 gives the lower half of the ellipse. The last arc has its
        // middle at y 53, where the side lines end.
        p.drawArc(QRectF(6, 24, 53, 16), 180 * 16, 180 * 16);
        p.drawArc(QRectF(6, 45, 53, 16), 180 * 16, 180 * 16);
    });
    draw("admin_request-logs", 66, 76, [](QPainter& p) {
        p.setPen(pen(white, 4));
        p.drawRoundedRect(QRectF(6, 4, 54, 68), 4, 4);
        p.drawLine(QPointF(33, 18), QPointF(33, 52));
        p.drawLine(QPointF(20, 40), QPointF(33, 54));
        p.drawLine(QPointF(46, 40), QPointF(33, 54));
    });
    draw("admin_restart-interface", 72, 76, [](QPainter& p) {
        p.setPen(pen(white, 5));
        // The arc starts at 120 degrees and spans 300, so it ends at 60 and leaves a gap at the
        // top. The triangle below covers its start, near x 22, y 16.
        p.drawArc(QRectF(8, 12, 56, 56), 120 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawPolygon(QPolygonF({QPointF(20, 4), QPointF(36, 14), QPointF(20, 26)}));
    });
    draw("admin_reboot", 85, 75, [](QPainter& p) {
        p.setPen(pen(white, 5));
        p.drawArc(QRectF(14, 10, 57, 57), 120 * 16, -240 * 16);
        p.drawLine(QPointF(42.5, 4), QPointF(42.5, 36));
    });
    draw("admin_info", 77, 78, [](QPainter& p) {
        p.setPen(pen(white, 4));
        p.drawEllipse(QRectF(4, 4, 69, 70));
        p.setPen(pen(white, 7));
        p.drawLine(QPointF(38.5, 34), QPointF(38.5, 58));
        p.drawPoint(QPointF(38.5, 21));
    });
}

// The state marks of the information screen and the small controls of the
// search and logs screens.
void marks()
{
    draw("admin-info_ok", 35, 30, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(67, 160, 71));
        p.drawEllipse(QRectF(3, 1, 28, 28));
        p.setPen(pen(white, 3.5));
        p.drawPolyline(QPolygonF({QPointF(10, 15), QPointF(15, 21), QPointF(24, 9)}));
    });
    draw("admin-info_error", 35, 30, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe5, 0x2c, 0x26));
        p.drawEllipse(QRectF(3, 1, 28, 28));
        p.setPen(pen(white, 3.5));
        p.drawLine(QPointF(11, 9), QPointF(23, 21));
        p.drawLine(QPointF(23, 9), QPointF(11, 21));
    });
    draw("combobo_drop-down", 20, 12, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe2, 0x2f, 0x2f));
        p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(19, 1), QPointF(10, 11)}));
    });
    for (bool up : {true, false}) {
        // The direction is captured by value and picks both the file name and the triangle, so one
        // pass writes one complete picture.
        draw(up ? "scroll_up" : "scroll_down", 30, 20, [up](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xa5, 0xa4, 0xa4));
            if (up)
                p.drawPolygon(QPolygonF({QPointF(2, 18), QPointF(28, 18), QPointF(15, 3)}));
            else
                p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(28, 2), QPointF(15, 17)}));
        });
    }
    for (bool checked : {false, true}) {
        draw(checked ? "checkbox_checked" : "checkbox", 30, 30, [checked](QPainter& p) {
            p.setPen(pen(QColor(0xe2, 0x2f, 0x2f), 2));
            // The box is filled red when checked, so the white tick drawn after it stands out.
            // Both arms are spelled as QColor to give the conditional one type.
            p.setBrush(checked ? QColor(0xe2, 0x2f, 0x2f) : QColor(Qt::white));
            p.drawRoundedRect(QRectF(2, 2, 26, 26), 3, 3);
            if (checked) {
                p.setPen(pen(white, 3));
                p.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(13, 21), QPointF(22, 9)}));
            }
        });
    }
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    menuIcons();
    marks();
    return 0;
}
