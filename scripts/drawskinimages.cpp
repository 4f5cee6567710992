// Draws the default skin's images for both screen sizes with QPainter.
// Build and run from the tree's root:
//   g++ -std=c++17 -fPIC scripts/drawskinimages.cpp -o /tmp/drawskinimages \
//       $(pkg-config --cflags --libs Qt5Gui) && QT_QPA_PLATFORM=offscreen /tmp/drawskinimages
// Writes plugins/forms/qdefault/images/{big,small}/ and logos/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

namespace {

// save() adds the folder and its slash after this prefix, and the relative path depends on the
// working directory.
const QString outRoot = QStringLiteral("plugins/forms/qdefault/images/");

// A glyph gets the painter, the slab's rectangle in pixels and the scale for its own measures. An
// empty function stands for no glyph, and slab() tests for that before calling.
typedef std::function<void(QPainter&, const QRectF&, double)> Glyph;

void save(const QImage& img, const QString& folder, const QString& name)
{
    // The folder is made on demand, so the sets can be drawn in any order into an empty tree.
    QDir().mkpath(outRoot + folder);
    img.save(outRoot + folder + "/" + name + ".png");
}

QImage canvas(int w, int h)
{
    // A new QImage holds undefined pixels. Clearing them here lets the callers draw only their
    // shapes and keep the corners transparent.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A rounded slab with a vertical gradient, a light upper rim and an optional glyph.
QImage slab(int w, int h, double radius, QColor top, QColor bottom, QColor border, const Glyph& glyph = Glyph(),
            double scale = 1.0)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by 1 because the border is 2 wide and centred on it, so the stroke
    // just touches the image's edge without being cut.
    QRectF r(1, 1, w - 2, h - 2);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(border, 2));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // The shine fades from a faint white to nothing at half the height. Its rectangle ends just
    // before that point: with a height of 158 it covers y 4 to 78 and the gradient ends at 79, so
    // no hard edge shows.
    QLinearGradient shine(0, 0, 0, h * 0.5);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -h * 0.5), radius * 0.8, radius * 0.8);
    // The glyph comes last so that the shine does not lie over it. The painter still has no pen
    // and the shine as its brush, so a glyph has to set both itself.
    if (glyph)
        glyph(p, r, scale);
    return img;
}

QColor shade(QColor c, int f) { return f > 100 ? c.lighter(f) : c.darker(200 - f); }

struct Tone
{
    // The first two are the ends of the vertical gradient and the last is the outline. pressed()
    // and blocked() derive their states from these three, so a change of tone carries over to the
    // states made with them.
    QColor top, bottom, border;
};

const Tone red = {QColor("#ea4a4f"), QColor("#b3161c"), QColor("#8c0f13")};
const Tone grey = {QColor("#8f8f8f"), QColor("#5b5b5b"), QColor("#474747")};
const Tone light = {QColor("#fbfbfb"), QColor("#d9d9d9"), QColor("#cbc7c7")};
const Tone key = {QColor("#767676"), QColor("#4b4b4b"), QColor("#2f2f2f")};

// A factor of 130 divides the brightness by 1.3, so the red top goes from 234 to about 180. The
// border is darkened less than the face.
Tone pressed(const Tone& t) { return {t.top.darker(130), t.bottom.darker(130), t.border.darker(120)}; }
Tone blocked(const Tone& t)
{
    // Saturation falls to a quarter and brightness rises by 40. The cap is needed because
    // fromHsv() accepts no value above 255: the red top would reach 274. Pure greys have hue -1,
    // which fromHsv() takes as colourless, so the grey top simply goes from 143 to 183.
    auto wash = [](QColor c) { return QColor::fromHsv(c.hsvHue(), c.hsvSaturation() / 4, qMin(255, c.value() + 40)); };
    return {wash(t.top), wash(t.bottom), wash(t.border)};
}

QImage button(int w, int h, double radius, const Tone& t, const Glyph& glyph = Glyph(), double scale = 1.0)
{
    // The glyph and scale pass straight through. The scale affects only the glyph; the width,
    // height and radius must already be scaled by the caller.
    return slab(w, h, radius, t.top, t.bottom, t.border, glyph, scale);
}

// Glyphs drawn in the upper part of a bottom button, above its caption.
Glyph chevron(bool right)
{
    // The direction is captured by value because the returned function runs after chevron() has
    // ended.
    return [right](QPainter& p, const QRectF& r, double s) {
        // The height is measured from the slab's top, not its middle, which keeps the space below
        // free. At scale 1 the arms reach 16 above and below a centre 36 down.
        const double cx = r.center().x(), cy = r.top() + 36 * s, d = 16 * s;
        QPainterPath path;
        if (right) {
            path.moveTo(cx - d * 0.6, cy - d);
            path.lineTo(cx + d * 0.6, cy);
            path.lineTo(cx - d * 0.6, cy + d);
        } else {
            path.moveTo(cx + d * 0.6, cy - d);
            path.lineTo(cx - d * 0.6, cy);
            path.lineTo(cx + d * 0.6, cy + d);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 7 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
}

Glyph house()
{
    return [](QPainter& p, const QRectF& r, double s) {
        // At scale 1 the peak is at y 15 and the walls end at y 59, so in a button 158 high the
        // house keeps to the upper part.
        const double cx = r.center().x(), top = r.top() + 14 * s;
        QPainterPath roof;
        roof.moveTo(cx - 26 * s, top + 22 * s);
        roof.lineTo(cx, top);
        roof.lineTo(cx + 26 * s, top + 22 * s);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(roof);
        // The walls begin 2 units above the ends of the roof, so the two strokes overlap and leave
        // no gap.
        p.drawRect(QRectF(cx - 17 * s, top + 20 * s, 34 * s, 24 * s));
    };
}

Glyph eraser()
{
    return [](QPainter& p, const QRectF& r, double s) {
        // The tag is placed from the left edge and centred in height. At scale 1 it takes x 29 to
        // 99, whatever the button's width.
        const double cy = r.center().y(), left = r.left() + 28 * s;
        QPainterPath tag;
        tag.moveTo(left, cy);
        tag.lineTo(left + 22 * s, cy - 22 * s);
        tag.lineTo(left + 70 * s, cy - 22 * s);
        tag.lineTo(left + 70 * s, cy + 22 * s);
        tag.lineTo(left + 22 * s, cy + 22 * s);
        tag.closeSubpath();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 5 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tag);
        // The cross is centred 44 units from the tip rather than at 35, half the tag's length,
        // because the pointed end is narrower.
        p.drawLine(QPointF(left + 34 * s, cy - 10 * s), QPointF(left + 54 * s, cy + 10 * s));
        p.drawLine(QPointF(left + 54 * s, cy - 10 * s), QPointF(left + 34 * s, cy + 10 * s));
    };
}

// A magnifying glass in the upper middle of a button.
Glyph lens(QColor colour)
{
    return [colour](QPainter& p, const QRectF& r, double s) {
        // The ring is moved 6 units left to make room for the handle: the shape then reaches 22
        // units left and 20 units right of the middle, not counting the stroke.
        const QPointF c(r.center().x() - 6 * s, r.top() + 40 * s);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 6 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(c, 16 * s, 16 * s);
        // The handle starts 12 units across and down, about 17 from the centre, just outside the
        // ring of radius 16.
        p.drawLine(c + QPointF(12 * s, 12 * s), c + QPointF(26 * s, 26 * s));
    };
}

QImage lensOnly(int w, int h, QColor colour, double s)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glyph is called directly, without a slab. It places its centre 40 units below the
    // rectangle's top, so a top of -10 units puts it at 30, the middle of the 60 unit height that
    // drawSet() asks for.
    lens(colour)(p, QRectF(0, -10 * s, w, h), s);
    return img;
}

// The "i" of the information buttons, above their caption.
Glyph info()
{
    return [](QPainter& p, const QRectF& r, double s) {
        const QPointF c(r.center().x(), r.top() + 34 * s);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 4 * s));
        p.drawEllipse(c, 20 * s, 20 * s);
        // The round cap is what turns the single point below into the dot of the "i". The stem and
        // the dot stay inside the ring of radius 20.
        p.setPen(QPen(Qt::white, 6 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(0, -2 * s), c + QPointF(0, 10 * s));
        p.drawPoint(c + QPointF(0, -11 * s));
    };
}

// A scroll arrow in the middle of a narrow button.
Glyph arrow(bool right)
{
    return [right](QPainter& p, const QRectF& r, double s) {
        const double cx = r.center().x(), cy = r.center().y(), d = 20 * s;
        QPainterPath path;
        // One path serves both directions: the sign mirrors its x offsets about the centre. This
        // arrow is centred in height too, unlike chevron().
        const double dir = right ? 1 : -1;
        path.moveTo(cx - dir * d * 0.5, cy - d);
        path.lineTo(cx + dir * d * 0.5, cy);
        path.lineTo(cx - dir * d * 0.5, cy + d);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 8 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
}

// Round white icons of the message boxes.
QImage roundIcon(int size, const std::function<void(QPainter&, double c, double rad)>& inner)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The measures follow the size: 288 gives a centre of 144 and a radius of 115.2. Both are
    // handed to the inner drawing, so a mark built from them fits at either scale.
    const double c = size / 2.0, rad = size * 0.40;
    // The gradient's centre is raised above the disc's, so the light seems to fall from above. The
    // fill stays translucent and lets the background through.
    QRadialGradient g(QPointF(c, c * 0.8), rad * 1.3);
    g.setColorAt(0, QColor(255, 255, 255, 90));
    g.setColorAt(1, QColor(255, 255, 255, 25));
    p.setBrush(g);
    p.setPen(QPen(Qt::white, size * 0.035));
    p.drawEllipse(QPointF(c, c), rad, rad);
    // The mark is drawn over the finished disc and inherits its gradient brush and white pen. That
    // is why the line marks switch the brush off first.
    inner(p, c, rad);
    return img;
}

void markText(QPainter& p, double c, double rad, const QString& t)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The letter is sized from the ring's radius, so 115.2 gives 149 pixels, and is centred in the
    // square around the ring.
    f.setPixelSize(int(rad * 1.3));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(c - rad, c - rad, 2 * rad, 2 * rad), Qt::AlignCenter, t);
}

void drawIcons(const QString& folder, double s)
{
    // This cuts to a whole number where sz() rounds, but for 288 both give 230 at scale 0.8, so
    // these icons match icon_ok from drawServiceSet().
    const int size = int(288 * s);
    save(roundIcon(size, [](QPainter& p, double c, double rad) { markText(p, c, rad, "!"); }), folder, "icon_error");
    save(roundIcon(size, [](QPainter& p, double c, double rad) { markText(p, c, rad, "i"); }), folder, "icon_info");
    save(roundIcon(size, [](QPainter& p, double c, double rad) { markText(p, c, rad, "?"); }), folder,
         "icon_question");
    save(roundIcon(size,
                   [](QPainter& p, double c, double rad) {
                       p.setBrush(Qt::NoBrush);
                       p.setPen(QPen(Qt::white, rad * 0.12, Qt::SolidLine, Qt::RoundCap));
                       p.drawEllipse(QPointF(c - rad * 0.15, c - rad * 0.15), rad * 0.38, rad * 0.38);
                       // The handle starts just outside the lens: about 0.396 of the radius from
                       // the lens's centre, which is itself 0.38 in radius.
                       p.drawLine(QPointF(c + rad * 0.13, c + rad * 0.13), QPointF(c + rad * 0.5, c + rad * 0.5));
                   }),
         folder, "icon_find");
    save(roundIcon(size,
                   [](QPainter& p, double c, double rad) {
                       p.setBrush(Qt::NoBrush);
                       p.setPen(QPen(Qt::white, rad * 0.07));
                       const double g = rad * 0.62;
                       p.drawEllipse(QPointF(c, c), g, g);
                       // The narrow ellipse inside the full circle reads as a meridian, and with
                       // the two lines it makes a globe.
                       p.drawEllipse(QPointF(c, c), g * 0.45, g);
                       p.drawLine(QPointF(c - g, c), QPointF(c + g, c));
                       p.drawLine(QPointF(c, c - g), QPointF(c, c + g));
                   }),
         folder, "icon_connect");
}

QImage receipt(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The paper is set as shares of the image, and a tooth is an eighth of its width. For 288 the
    // paper is 161.28 wide and a tooth 20.16.
    const double l = w * 0.22, r = w * 0.78, t = h * 0.08, b = h * 0.9, tooth = (r - l) / 8;
    QPainterPath paper;
    paper.moveTo(l, t);
    paper.lineTo(r, t);
    paper.lineTo(r, b);
    // The count must match the division by 8 above: the eighth tooth then ends exactly at the left
    // edge, and closing the path gives a straight side.
    for (int i = 0; i < 8; ++i) {
        paper.lineTo(r - tooth * (i + 0.5), b - tooth * 0.5);
        paper.lineTo(r - tooth * (i + 1), b);
    }
    paper.closeSubpath();
    p.setPen(QPen(QColor("#cccccc"), 2));
    p.setBrush(Qt::white);
    p.drawPath(paper);
    p.setPen(QPen(QColor("#9a9a9a"), h * 0.025, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        // The rows lie between 15 and 75 percent of the paper's height, clear of the torn edge.
        // Odd rows end earlier, which gives the look of text.
        const double y = t + (b - t) * (0.15 + i * 0.12);
        p.drawLine(QPointF(l + w * 0.07, y), QPointF(i % 2 ? r - w * 0.2 : r - w * 0.07, y));
    }
    return img;
}

QImage note(int w, int h, double angle)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle before the turn, so the note spins about its own centre. Its
    // rectangle is laid out around that origin and is smaller than the image, which leaves room
    // for the turned corners.
    p.translate(w / 2.0, h / 2.0);
    p.rotate(angle);
    QRectF r(-w * 0.4, -h * 0.25, w * 0.8, h * 0.5);
    p.setPen(QPen(QColor("#2e6b2a"), 2));
    p.setBrush(QColor("#7cc474"));
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(QColor("#a9dca2"));
    p.drawEllipse(r.center(), r.height() * 0.32, r.height() * 0.32);
    return img;
}

QImage moneyFly(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The dashed track is drawn first, so the notes cover it where they lie.
    p.setPen(QPen(QColor(15, 127, 7, 120), h * 0.02, Qt::DashLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(w * 0.05, h * 0.8);
    arc.cubicTo(w * 0.3, h * 0.05, w * 0.7, h * 0.05, w * 0.95, h * 0.8);
    p.drawPath(arc);
    // There is one angle for each pass of the loop below, so the two counts must change together.
    // Negative angles turn anticlockwise: the notes lean upwards on the rising side and downwards
    // on the falling one.
    const double angles[] = {-30, -12, 8, 26};
    for (int i = 0; i < 4; ++i) {
        const QImage n = note(int(h * 0.55), int(h * 0.42), angles[i]);
        // The notes sit at 20, 40, 60 and 80 percent of the path, which keeps them off its ends.
        // Half of the note's size is then taken off to centre it on the point.
        const QPointF at = arc.pointAtPercent(0.2 + i * 0.2);
        p.drawImage(QPointF(at.x() - n.width() / 2.0, at.y() - n.height() / 2.0), n);
    }
    return img;
}

QImage safe(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box(size * 0.1, size * 0.1, size * 0.8, size * 0.78);
    QLinearGradient g(0, box.top(), 0, box.bottom());
    g.setColorAt(0, QColor("#8a8f96"));
    g.setColorAt(1, QColor("#4a4f56"));
    p.setPen(QPen(QColor("#2f3237"), size * 0.02));
    p.setBrush(g);
    p.drawRoundedRect(box, size * 0.05, size * 0.05);
    p.setBrush(QColor("#c9ccd1"));
    const QPointF c(box.center().x() + size * 0.05, box.center().y());
    p.drawEllipse(c, size * 0.17, size * 0.17);
    p.setPen(QPen(QColor("#2f3237"), size * 0.03, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // Each spoke starts from the unturned painter again. The 45 degree offset sets the four
        // spokes on the diagonals.
        p.save();
        p.translate(c);
        p.rotate(45 + i * 90);
        p.drawLine(QPointF(0, 0), QPointF(0, size * 0.14));
        p.restore();
    }
    p.setBrush(QColor("#2f3237"));
    p.drawRect(QRectF(box.left() + size * 0.06, box.center().y() - size * 0.1, size * 0.04, size * 0.2));
    // The feet start at the box's lower edge, at 0.88 of the size, and end at 0.94, so they stay
    // within the image.
    p.drawRect(QRectF(box.left() + size * 0.08, box.bottom(), size * 0.1, size * 0.06));
    p.drawRect(QRectF(box.right() - size * 0.18, box.bottom(), size * 0.1, size * 0.06));
    return img;
}

QImage purse(int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF body(size * 0.1, size * 0.28, size * 0.8, size * 0.55);
    // The note goes in before the body, which then hides its lower part, so that it seems to stick
    // out of the purse.
    p.drawImage(QPointF(size * 0.18, size * 0.05), note(int(size * 0.6), int(size * 0.45), -8));
    QLinearGradient g(0, body.top(), 0, body.bottom());
    g.setColorAt(0, QColor("#a8703f"));
    g.setColorAt(1, QColor("#6b4220"));
    p.setPen(QPen(QColor("#4a2c14"), size * 0.02));
    p.setBrush(g);
    p.drawRoundedRect(body, size * 0.08, size * 0.08);
    // The flap is 0.3 of the size wide but starts 0.28 from the body's right edge, so it juts out
    // a little past it.
    QRectF flap(body.right() - size * 0.28, body.center().y() - size * 0.1, size * 0.3, size * 0.2);
    p.setBrush(QColor("#8a5a2e"));
    p.drawRoundedRect(flap, size * 0.05, size * 0.05);
    p.setBrush(QColor("#e0c070"));
    p.drawEllipse(QPointF(flap.left() + size * 0.08, flap.center().y()), size * 0.035, size * 0.035);
    return img;
}

QImage noPicture(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#b5b5b5"), 3));
    p.setBrush(QColor("#f2f2f2"));
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#c8c8c8"));
    QPainterPath hills;
    hills.moveTo(w * 0.2, h * 0.8);
    hills.lineTo(w * 0.42, h * 0.4);
    hills.lineTo(w * 0.56, h * 0.62);
    hills.lineTo(w * 0.66, h * 0.5);
    hills.lineTo(w * 0.8, h * 0.8);
    hills.closeSubpath();
    p.drawPath(hills);
    p.drawEllipse(QPointF(w * 0.7, h * 0.28), h * 0.1, h * 0.1);
    return img;
}

QImage advertStub(int w, int h)
{
    QImage img = slab(w, h, 18, QColor("#f6f6f6"), QColor("#e4e4e4"), QColor("#cbc7c7"));
    // A second painter adds the stripes on top of the finished slab, border and shine included.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 18), 10));
    // Each stripe rises to the right over the full height, so it ends h further right than it
    // starts. Starting at -h is needed to cover the upper left corner.
    for (int x = -h; x < w; x += 36)
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    return img;
}

QImage band(int w, int h, QColor top, QColor bottom)
{
    // The image is not cleared first because the fill covers every pixel. This holds only for
    // opaque colours; a translucent one would blend with undefined memory.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    return img;
}

void drawSet(const QString& folder, double s)
{
    // Sizes are rounded to the nearest pixel: at scale 0.8, 297 gives 238 and 158 gives 126. The
    // lower bound of 1 keeps an image from becoming empty.
    auto sz = [s](int v) { return qMax(1, int(v * s + 0.5)); };
    // Bottom buttons: caption below the glyph.
    const struct { const char* name; Tone tone; Glyph glyph; } bottoms[] = {
        {"back", grey, chevron(false)}, {"next", red, chevron(true)}, {"tomain", grey, house()},
        {"bottom_button", red, Glyph()}};
    // Each entry yields three files that differ only in tone, so the glyph does not move when the
    // state changes.
    for (const auto& b : bottoms) {
        const QString n = QString::fromLatin1(b.name);
        save(button(sz(297), sz(158), 16 * s, b.tone, b.glyph, s), folder, n);
        save(button(sz(297), sz(158), 16 * s, pressed(b.tone), b.glyph, s), folder, n + "_pressed");
        save(button(sz(297), sz(158), 16 * s, blocked(b.tone), b.glyph, s), folder, n + "_blocked");
    }
    // The order of the two changes matters. Grey's top is darkened from 143 to about 110 and then
    // raised to about 150; washing first would end near 140.
    save(button(sz(297), sz(158), 16 * s, blocked(pressed(grey)), chevron(false), s), folder, "back_pressed_blocked");
    save(button(sz(302), sz(147), 16 * s, red, eraser(), s), folder, "delete");
    save(button(sz(302), sz(147), 16 * s, pressed(red), eraser(), s), folder, "delete_pressed");

    save(button(sz(930), sz(147), 18 * s, red), folder, "red_field_background");
    save(button(sz(1232), sz(300), 22 * s, red), folder, "red_frame_background");
    save(button(sz(1232), sz(300), 22 * s, light), folder, "grey_frame_background");
    // The gradient runs only downwards, so all columns are alike and a narrow strip is enough to
    // fill a wide area by repeating or stretching.
    save(band(sz(40), sz(587), QColor("#fafafa"), QColor("#e3e3e3")), folder, "big_grey_background");
    save(button(sz(297), sz(424), 18 * s, light), folder, "payment_info_frame");
    save(advertStub(sz(296), sz(424)), folder, "no_advert2");
    save(button(sz(241), sz(147), 18 * s, grey), folder, "grey_stub_button");
    save(button(sz(297), sz(202), 18 * s, light), folder, "grey_button");
    save(button(sz(297), sz(202), 18 * s, pressed(light)), folder, "grey_button_pressed");
    save(button(sz(400), sz(200), 18 * s, grey), folder, "changeprov_left_button");
    save(button(sz(400), sz(200), 18 * s, red), folder, "changeprov_right_button");
    save(receipt(sz(288), sz(288)), folder, "bill_big");
    // The left chevron turned by 90 degrees clockwise points up. The radius is at least half of
    // the slab's side, so the button comes out as a disc, and the glyph is halved to suit the
    // small face.
    save(button(sz(60), sz(60), 30 * s, grey, chevron(false), s * 0.5).transformed(QTransform().rotate(90)), folder,
         "scroll_up");
    // The same button turned the other way points down; its gradient turns with it.
    save(button(sz(60), sz(60), 30 * s, grey, chevron(false), s * 0.5).transformed(QTransform().rotate(-90)), folder,
         "scroll_down");
    drawIcons(folder, s);

    // Start page, main menu, group page and search.
    save(band(sz(1280), sz(1024), QColor("#f4f4f4"), QColor("#d6d6d6")), folder, "background");
    save(button(sz(1232), sz(147), 22 * s, light), folder, "favorite_background");
    save(button(sz(1050), sz(147), 18 * s, light), folder, "scroll_background");
    save(button(sz(297), sz(202), 18 * s, red), folder, "red_button");
    save(button(sz(297), sz(202), 18 * s, pressed(red)), folder, "red_button_pressed");
    save(button(sz(297), sz(158), 16 * s, grey, info(), s), folder, "grey_button_info");
    save(button(sz(297), sz(158), 16 * s, pressed(grey), info(), s), folder, "grey_button_info_pressed");
    save(button(sz(302), sz(147), 16 * s, red, lens(Qt::white), s), folder, "search2");
    save(button(sz(302), sz(147), 16 * s, pressed(red), lens(Qt::white), s), folder, "search2_pressed");
    // This one is the bare glyph on a transparent ground, without a button face.
    save(lensOnly(sz(120), sz(60), QColor("#767575"), s), folder, "search");
    save(button(sz(91), sz(147), 16 * s, grey, arrow(false), s), folder, "scroll_left");
    // The pressed state here uses the washed tone, so these arrows turn paler when pressed, not
    // darker.
    save(button(sz(91), sz(147), 16 * s, blocked(grey), arrow(false), s), folder, "scroll_left_pressed");
    save(button(sz(91), sz(147), 16 * s, grey, arrow(true), s), folder, "scroll_right");
    save(button(sz(91), sz(147), 16 * s, blocked(grey), arrow(true), s), folder, "scroll_right_pressed");

    // Keyboards.
    const Tone board = {QColor("#444444"), QColor("#262626"), QColor("#1a1a1a")};
    save(button(sz(1232), sz(427), 18 * s, board), folder, "keyboard_background");
    save(button(sz(1232), sz(281), 18 * s, board), folder, "keyboard_background_a");
    save(button(sz(83), sz(81), 10 * s, key), folder, "grey_button_key");
    save(button(sz(83), sz(81), 10 * s, pressed(key)), folder, "grey_button_key_pressed");
    const struct { const char* name; int w, h; } specials[] = {
        {"backspace", 170, 81}, {"tab", 85, 81}, {"caps", 125, 81}, {"enter", 130, 166},
        {"shift", 125, 81}, {"lang", 125, 81}, {"alt", 85, 81}, {"space", 780, 81}};
    // The sizes in the table are for scale 1 and pass through sz() here, so Enter's 130 by 166
    // becomes 104 by 133 in the small set. Each key gets a normal and a pressed file.
    for (const auto& k : specials) {
        const QString n = QStringLiteral("grey_button_") + QString::fromLatin1(k.name);
        save(button(sz(k.w), sz(k.h), 10 * s, key), folder, n);
        save(button(sz(k.w), sz(k.h), 10 * s, pressed(key)), folder, n + "_pressed");
    }
    save(button(sz(133), sz(133), 16 * s, red), folder, "red_button_digit");
    save(button(sz(133), sz(133), 16 * s, pressed(red)), folder, "red_button_digit_pressed");
    save(button(sz(415), sz(133), 16 * s, red), folder, "red_button_zero_big");
    save(button(sz(415), sz(133), 16 * s, pressed(red)), folder, "red_button_zero_big_pressed");
}

// White line pictures of the service menu's buttons, on a transparent square.
QImage menuIcon(int size, const std::function<void(QPainter&, double u)>& draw)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Drawings use a grid of 100 units whatever the size: an icon of 88 pixels makes a unit 0.88
    // and the default line about 5.3 wide.
    const double u = size / 100.0;
    p.setPen(QPen(Qt::white, 6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The drawing starts with a white round pen and no brush. It may change them freely, since the
    // painter is not used again afterwards.
    draw(p, u);
    return img;
}

void drawServiceSet(const QString& folder, double s)
{
    // This is the same rounding as in drawSet(), and the two should stay alike so that pictures of
    // one folder keep matching sizes.
    auto sz = [s](int v) { return qMax(1, int(v * s + 0.5)); };
    const int icon = sz(88);
    save(menuIcon(icon, [](QPainter& p, double u) {
             for (int i = 0; i < 3; ++i)
                 p.drawRoundedRect(QRectF((12 + i * 6) * u, (22 + i * 12) * u, 64 * u, 34 * u), 5 * u, 5 * u);
             // The circle's centre is that of the third and last note, which spans 24 to 88 across
             // and 46 to 80 down. Moving the notes means moving it too.
             p.drawEllipse(QPointF(56 * u, 63 * u), 8 * u, 8 * u);
         }), folder, "admin_encashment");
    save(menuIcon(icon, [](QPainter& p, double u) {
             QPainterPath paper;
             paper.moveTo(25 * u, 10 * u);
             paper.lineTo(75 * u, 10 * u);
             paper.lineTo(75 * u, 90 * u);
             // The teeth run from x 75 to x 25 in five steps of 10, so the last one ends under the
             // paper's left edge.
             for (int i = 0; i < 5; ++i) {
                 paper.lineTo((70 - i * 10) * u, 84 * u);
                 paper.lineTo((65 - i * 10) * u, 90 * u);
             }
             paper.closeSubpath();
             p.drawPath(paper);
             for (int i = 0; i < 4; ++i)
                 p.drawLine(QPointF(35 * u, (28 + i * 13) * u), QPointF((i == 3 ? 50 : 65) * u, (28 + i * 13) * u));
         }), folder, "admin_testbill");
    save(menuIcon(icon, [](QPainter& p, double u) {
             const QPointF c(50 * u, 50 * u);
             p.drawEllipse(c, 14 * u, 14 * u);
             p.drawEllipse(c, 30 * u, 30 * u);
             // Flat caps keep the teeth square and end them exactly at 30 and 42 units from the
             // centre, on the outer ring and beyond it.
             p.setPen(QPen(Qt::white, 12 * u, Qt::SolidLine, Qt::FlatCap));
             for (int i = 0; i < 8; ++i) {
                 // The end points are turned, not the painter, so its state needs no saving
                 // between teeth and the line width is unaffected.
                 QTransform t;
                 t.translate(c.x(), c.y());
                 t.rotate(i * 45);
                 p.drawLine(t.map(QPointF(0, -30 * u)), t.map(QPointF(0, -42 * u)));
             }
         }), folder, "admin_settings");
    save(menuIcon(icon, [](QPainter& p, double u) {
             p.drawEllipse(QPointF(42 * u, 42 * u), 24 * u, 24 * u);
             p.setPen(QPen(Qt::white, 12 * u, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(60 * u, 60 * u), QPointF(84 * u, 84 * u));
         }), folder, "admin_searchpayment");
    save(menuIcon(icon, [](QPainter& p, double u) {
             p.drawRect(QRectF(20 * u, 10 * u, 46 * u, 60 * u));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(30 * u, (24 + i * 13) * u), QPointF(56 * u, (24 + i * 13) * u));
             QPainterPath arrowPath;
             arrowPath.moveTo(62 * u, 78 * u);
             arrowPath.lineTo(84 * u, 78 * u);
             // The second moveTo() starts a separate piece, so the shaft and the head are not
             // joined by a stray line.
             arrowPath.moveTo(76 * u, 68 * u);
             arrowPath.lineTo(86 * u, 78 * u);
             arrowPath.lineTo(76 * u, 88 * u);
             p.drawPath(arrowPath);
         }), folder, "admin_sendlogs");
    save(menuIcon(icon, [](QPainter& p, double u) {
             // The arc starts at 100 degrees and ends at 40, as angles count anticlockwise in
             // sixteenths of a degree. The arrow head's tip lies at the circle's top, by the arc's
             // start.
             p.drawArc(QRectF(18 * u, 18 * u, 64 * u, 64 * u), 100 * 16, 300 * 16);
             QPainterPath head;
             head.moveTo(36 * u, 8 * u);
             head.lineTo(50 * u, 18 * u);
             head.lineTo(38 * u, 30 * u);
             p.drawPath(head);
         }), folder, "admin_restartinterface");
    save(menuIcon(icon, [](QPainter& p, double u) {
             // Starting at 125 degrees and spanning 290 leaves a gap of 70 degrees centred on the
             // top, where the upright line passes through.
             p.drawArc(QRectF(18 * u, 20 * u, 64 * u, 64 * u), 125 * 16, 290 * 16);
             p.drawLine(QPointF(50 * u, 10 * u), QPointF(50 * u, 50 * u));
         }), folder, "admin_reboot");
    save(menuIcon(icon, [](QPainter& p, double u) {
             p.drawEllipse(QPointF(50 * u, 50 * u), 40 * u, 40 * u);
             p.setPen(QPen(Qt::white, 10 * u, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(50 * u, 45 * u), QPointF(50 * u, 72 * u));
             p.drawPoint(QPointF(50 * u, 28 * u));
         }), folder, "admin_info");

    // The ready and failed marks of the information screen.
    save(roundIcon(sz(288), [](QPainter& p, double c, double rad) {
             p.setBrush(Qt::NoBrush);
             // The tick replaces the white pen with a green one. Its points are shares of the
             // ring's radius, so it stays inside the ring at either scale.
             p.setPen(QPen(QColor("#2f9e3a"), rad * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             QPainterPath tick;
             tick.moveTo(c - rad * 0.5, c);
             tick.lineTo(c - rad * 0.12, c + rad * 0.4);
             tick.lineTo(c + rad * 0.55, c - rad * 0.4);
             p.drawPath(tick);
         }), folder, "icon_ok");

    // Information screen frames, tabs of the search and the logs dialog.
    save(button(sz(1231), sz(792), 22 * s, red), folder, "admin_info_red_bg");
    save(button(sz(1192), sz(690), 18 * s, light), folder, "admin_info_grey_bg");
    save(band(sz(40), sz(780), QColor("#d63a40"), QColor("#a3141a")), folder, "tab_widget_background");
    // These colours repeat the gradient ends of the grey and red tones by value, so a change to
    // those tones does not reach the tabs.
    save(band(sz(40), sz(53), QColor("#8f8f8f"), QColor("#5b5b5b")), folder, "tab_button_background");
    save(band(sz(40), sz(53), QColor("#ea4a4f"), QColor("#b3161c")), folder, "tab_button_pressed_background");
    // The right arrow turned by 90 degrees points down. The turn also swaps the sides, so the 59
    // by 41 face is saved as 41 by 59.
    save(button(sz(59), sz(41), 10 * s, grey, arrow(true), s * 0.6).transformed(QTransform().rotate(90)), folder,
         "combobox_button");
    save(button(sz(1231), sz(390), 10 * s, light), folder, "search_widget_background");
    save(button(sz(160), sz(81), 10 * s, key), folder, "grey_key_lang");
    save(button(sz(160), sz(81), 10 * s, pressed(key)), folder, "grey_key_lang_pressed");

    // The encashment options' check boxes: a white box, ticked when checked.
    for (bool checked : {false, true}) {
        // Both arms are given as Glyph because a lambda and an empty function have no common type
        // by themselves. The scale has no name since the tick is measured from the box alone.
        save(button(sz(22), sz(22), 4 * s, light, checked ? Glyph([](QPainter& p, const QRectF& r, double) {
                 QPainterPath tick;
                 tick.moveTo(r.left() + r.width() * 0.2, r.center().y());
                 tick.lineTo(r.left() + r.width() * 0.42, r.bottom() - r.height() * 0.22);
                 tick.lineTo(r.right() - r.width() * 0.18, r.top() + r.height() * 0.22);
                 // The line is 0.14 of the box's width: 2.8 in the big set and 2.24 in the small
                 // one. The floor of 2 would take effect only for boxes narrower than about 14
                 // pixels.
                 p.setPen(QPen(QColor("#c3090a"), qMax(2.0, r.width() * 0.14), Qt::SolidLine, Qt::RoundCap,
                               Qt::RoundJoin));
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(tick);
             }) : Glyph()),
             folder, checked ? "checkbox_checked" : "checkbox_unchecked");
    }
}

// The dispense screen's pictures and the question's detail box, drawn once
// at the small size and used by both builds.
void drawSmallOnly()
{
    // The sizes here are final pixels and no scale is applied, although the files go to the small
    // folder.
    save(moneyFly(500, 250), "small", "money_fly");
    save(safe(250), "small", "money_safe");
    save(purse(250), "small", "money_purse");
    save(band(40, 150, QColor("#f7f7f7"), QColor("#dedede")), "small", "small_grey_background");
}

}

int main(int argc, char** argv)
{
    // The application object has to come before the icons, because markText() uses a font.
    QGuiApplication app(argc, argv);
    drawSet(QStringLiteral("big"), 1.0);
    // The small set is the big one at 0.8, so the 1280 by 1024 background becomes 1024 by 819.
    drawSet(QStringLiteral("small"), 0.8);
    // The service pictures share the folders with drawSet(), so a name used in both would be
    // overwritten by the later call.
    drawServiceSet(QStringLiteral("big"), 1.0);
    drawServiceSet(QStringLiteral("small"), 0.8);
    drawSmallOnly();
    save(noPicture(180, 100), "logos", "no_picture");
    return 0;
}
