// Draws the images of the payment plug-ins with QPainter: the subscription
// product logos, the card offer's buttons, keypad and backgrounds, and the
// credit-token purchase's two token choices.
// Build and run from the tree's root:
//   g++ -std=c++17 -fPIC scripts/drawpaymentimages.cpp -o /tmp/drawpaymentimages \
//       $(pkg-config --cflags --libs Qt5Gui) && QT_QPA_PLATFORM=offscreen /tmp/drawpaymentimages
// Writes plugins/payment/accountpay/productLogo/, plugins/payment/cardoffer/images/
// plugins/payment/statefines/icons/ and plugins/payment/quendal_purchase/logo/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

// Each root is relative to the working directory and must keep its final slash, because
// saveSmooth() joins folder and name with nothing between them.
const QString logoRoot = QStringLiteral("plugins/payment/accountpay/productLogo/");
const QString cardRoot = QStringLiteral("plugins/payment/cardoffer/images/");
const QString finesRoot = QStringLiteral("plugins/payment/statefines/icons/");
const QString tokenRoot = QStringLiteral("plugins/payment/quendal_purchase/logo/");

// Gives a fully transparent image to draw on. The fill is needed because a new QImage has
// undefined pixels, which would show around the rounded corners.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void saveSmooth(const QImage& img, const QString& folder, const QString& name)
{
    // QImage::save() does not create folders, so the path is made first; mkpath() also succeeds
    // when it already exists.
    QDir().mkpath(folder);
    // With no format given, the .png suffix selects it. Quality 0 asks for the smallest file; PNG
    // is lossless, so the pixels do not suffer.
    img.save(folder + name + ".png", nullptr, 0);
}

// Large surfaces are flat colours, so they stay small in the plug-in file.
void save(const QImage& img, const QString& folder, const QString& name)
{
    saveSmooth(img, folder, name);
}

// The size is in pixels, not points, so captions keep their proportion to the fixed image sizes
// whatever the screen resolution.
QFont font(int px, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A rounded button face with a caption and an optional arrow.
QImage button(int w, int h, QColor top, QColor bottom, const QString& text, int arrow = 0)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The 3-pixel pen is centred on the outline and reaches 1.5 pixels beyond it; the inset of 2
    // keeps the border inside the image.
    QRectF r(2, 2, w - 4, h - 4);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(140), 3));
    p.setBrush(g);
    p.drawRoundedRect(r, h * 0.3, h * 0.3);
    p.setPen(Qt::white);
    // Radius and text size both follow the height: a button 100 high gets corners of 30 and a
    // 30-pixel font.
    p.setFont(font(h * 0.3));
    QString caption = text;
    // The sign of arrow picks the side: negative puts a left triangle before the caption, positive
    // a right one after it, zero leaves the text alone. The triangle is part of the text, so it is
    // centred and wrapped with it.
    if (arrow < 0)
        caption = QStringLiteral("\u25C0 ") + caption;
    else if (arrow > 0)
        caption += QStringLiteral(" \u25B6");
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption);
    return img;
}

// Draws one 110x90 keypad key, lighter at the top and shading down to the given face colour, with
// the border derived from that colour too.
QImage key(const QString& text, QColor face)
{
    QImage img = canvas(110, 90);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 90);
    g.setColorAt(0, face.lighter(130));
    g.setColorAt(1, face);
    p.setPen(QPen(face.darker(150), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 104, 84), 16, 16);
    p.setPen(Qt::white);
    // A single character, such as a digit or the C, is drawn at 46 pixels; a longer caption drops
    // to 30 to suit the 104-pixel face.
    p.setFont(font(text.size() > 1 ? 30 : 46));
    p.drawText(QRectF(3, 3, 104, 84), Qt::AlignCenter, text);
    return img;
}

// Draws a flat rounded plate. The border is 4 wide and the inset 2, so its outer edge lies exactly
// on the image's edge; a wider pen would need a larger inset.
QImage panel(int w, int h, QColor fill, QColor border, int radius)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 4));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), radius, radius);
    return img;
}

// Starts from a finished panel() and writes on it with a second painter, which begins with default
// settings, so the ink and hints are set again.
QImage textPanel(int w, int h, QColor fill, QColor border, const QString& title, const QString& text, QColor ink)
{
    QImage img = panel(w, h, fill, border, 30);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ink);
    p.setFont(font(34));
    p.drawText(QRectF(30, 30, w - 60, 90), Qt::AlignCenter | Qt::TextWordWrap, title);
    p.setFont(font(24, false));
    // The body starts 10 pixels below the title's box, which ends at 120, and stops 30 above the
    // lower edge: at a height of 520 it runs from 130 to 490. Both texts wrap at word boundaries
    // within their boxes.
    p.drawText(QRectF(40, 130, w - 80, h - 160), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return img;
}

// Draws an opaque backdrop of three flat horizontal bands, the middle one being the average of the
// two colours, with an optional title strip over the top.
QImage background(int w, int h, QColor top, QColor bottom, bool band)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    // Covers the whole image first, since its pixels start undefined. It also takes up the
    // remainder of h / 3: at 1024 the upper bands are 341 rows each and the last keeps 342.
    p.fillRect(img.rect(), bottom);
    p.fillRect(QRect(0, h / 3, w, h / 3), QColor((top.red() + bottom.red()) / 2, (top.green() + bottom.green()) / 2,
                                                 (top.blue() + bottom.blue()) / 2));
    p.fillRect(QRect(0, 0, w, h / 3), top);
    // The strip must come after the bands, as it paints over the first 120 rows of the top one.
    if (band) {
        p.fillRect(QRect(0, 0, w, 120), QColor(20, 60, 120));
        p.setPen(Qt::white);
        p.setFont(font(44));
        p.drawText(QRect(40, 0, w - 80, 120), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Виртуальная предоплаченная карта"));
    }
    return img;
}

// Draws a round scroll button with a white triangle. The two triangles mirror each other about the
// centre line y = 45: the tip at 22 becomes 68, the base at 58 becomes 32.
QImage arrow(bool up)
{
    QImage img = canvas(90, 90);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 120), 3));
    p.setBrush(QColor(70, 130, 200));
    p.drawEllipse(QRectF(4, 4, 82, 82));
    QPainterPath tri;
    if (up) {
        tri.moveTo(45, 22);
        tri.lineTo(68, 58);
        tri.lineTo(22, 58);
    } else {
        tri.moveTo(45, 68);
        tri.lineTo(68, 32);
        tri.lineTo(22, 32);
    }
    tri.closeSubpath();
    // Without this the triangle would also get the circle's dark blue outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tri);
    return img;
}

// Draws one 180x80 logo per product key. The key is both the caption and the file name, so a
// changed key changes the file that is written.
void drawLogos()
{
    const QStringList keys = {"COMPLW7", "COMPLKU", "DUALW4", "COFAMW4", "COFAMKU", "MINIB",  "MINIBW4", "GOTV",
                              "GOTVPLS", "GOLITE",  "PRM",    "PREW4",   "PREASI",  "PREFRNS", "PREFRN2", "PREPRT2",
                              "ASIAKU",  "ASIA2KU", "ASIA3KU", "ASIAW4", "ACSSW4",  "PORTKU"};
    for (int i = 0; i < keys.size(); ++i) {
        // Steps of 37 degrees set neighbours well apart, and the modulo keeps the hue within
        // fromHsv()'s range: key 9 gets 333, key 10 gets 370 - 360 = 10. The colour depends on the
        // position, so a key inserted in the middle recolours those after it.
        const QColor face = QColor::fromHsv((i * 37) % 360, 170, 200);
        QImage img = canvas(180, 80);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 80);
        g.setColorAt(0, face.lighter(125));
        g.setColorAt(1, face.darker(120));
        p.setPen(QPen(face.darker(160), 3));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(2, 2, 176, 76), 18, 18);
        p.setPen(Qt::white);
        p.setFont(font(26));
        p.drawText(QRectF(2, 2, 176, 76), Qt::AlignCenter, keys.at(i));
        // Ends painting before the image is read for saving; otherwise the painter would still be
        // active on it until the end of the loop body.
        p.end();
        saveSmooth(img, logoRoot, keys.at(i));
    }
}

// Draws the card offer's set. Colour carries the meaning of the buttons: green goes forward, blue
// opens or returns to a page, red leaves, grey is disabled.
void drawCardOffer()
{
    const QColor green(40, 150, 60), grey(140, 140, 140), blue(40, 100, 180), red(190, 40, 40);
    // The digit is caption and file name at once, giving 0.png to 9.png.
    for (int d = 0; d <= 9; ++d)
        saveSmooth(key(QString::number(d), blue), cardRoot, QString::number(d));
    saveSmooth(key(QStringLiteral("C"), red), cardRoot, "clear");
    saveSmooth(key(QStringLiteral("\u2190"), QColor(200, 120, 20)), cardRoot, "del");
    saveSmooth(button(300, 100, green.lighter(130), green, QStringLiteral("Принять"), 1), cardRoot, "accept");
    // Same size and caption as "accept", only grey, so the two can be swapped in place without the
    // layout moving.
    saveSmooth(button(300, 100, grey.lighter(130), grey, QStringLiteral("Принять"), 1), cardRoot, "accept_disabled");
    saveSmooth(button(300, 100, red.lighter(130), red, QStringLiteral("Главное меню")), cardRoot, "main_menu");
    saveSmooth(button(300, 100, blue.lighter(130), blue, QStringLiteral("Оферта")), cardRoot, "oferta");
    saveSmooth(button(300, 100, blue.lighter(130), blue, QStringLiteral("К условиям"), -1), cardRoot,
               "back_toConditions");
    saveSmooth(button(300, 100, blue.lighter(130), blue, QStringLiteral("К номеру"), -1), cardRoot,
               "back_toInputNumber");
    saveSmooth(button(300, 100, green.lighter(130), green, QStringLiteral("К оплате"), 1), cardRoot, "to_input_cash");
    saveSmooth(button(300, 100, red.lighter(130), red, QStringLiteral("Отмена")), cardRoot, "cancel");
    saveSmooth(arrow(true), cardRoot, "up");
    saveSmooth(arrow(false), cardRoot, "dn");
    save(background(1280, 1024, QColor(225, 235, 248), QColor(170, 195, 230), true), cardRoot, "bigbg_blank");
    save(background(1280, 1024, QColor(30, 30, 40), QColor(60, 60, 80), false), cardRoot, "background");
    save(panel(1180, 860, QColor(255, 255, 250), QColor(190, 190, 170), 24), cardRoot, "paper");
    saveSmooth(panel(360, 100, QColor(230, 245, 230), green, 20), cardRoot, "yes_oferta");
    save(panel(400, 420, QColor(235, 240, 250), blue, 24), cardRoot, "numpad_bg");
    saveSmooth(panel(560, 110, Qt::white, blue, 20), cardRoot, "value_bg");
    // The text box inside is 340 wide and 360 high; a longer text has to be checked against it, as
    // the font does not shrink to fit.
    save(textPanel(420, 520, QColor(255, 250, 230), QColor(220, 170, 60), QStringLiteral("Важно!"),
                   QStringLiteral("Реквизиты выпущенной карты (номер карты, срок действия и код CVV2) "
                                  "будут отправлены SMS-сообщением на указанный номер мобильного телефона."),
                   QColor(60, 50, 20)),
         cardRoot, "numscr_girl");
    save(panel(900, 160, QColor(240, 248, 255), blue, 24), cardRoot, "check_num_bg");
    save(panel(1000, 360, QColor(170, 30, 30), QColor(120, 10, 10), 30), cardRoot, "red_frame_background");
    {
        QImage img = canvas(120, 120);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 6));
        p.setBrush(QColor(40, 100, 180));
        p.drawEllipse(QRectF(6, 6, 108, 108));
        p.setPen(Qt::white);
        p.setFont(font(70));
        p.drawText(QRectF(6, 6, 108, 108), Qt::AlignCenter, QStringLiteral("i"));
        p.end();
        saveSmooth(img, cardRoot, "icon_info");
    }
    // The blank line in the body comes from the two newlines, which drawText() keeps alongside its
    // own word wrapping.
    save(textPanel(1000, 600, QColor(240, 250, 240), green, QStringLiteral("Виртуальная предоплаченная карта выпущена"),
                   QStringLiteral("Реквизиты карты (номер, срок действия, код CVV2) придут SMS-сообщением на "
                                  "указанный номер.\n\nЕсли сообщение не пришло в течение минуты, позвоните "
                                  "по телефону службы поддержки, указанному на чеке."),
                   QColor(20, 60, 30)),
         cardRoot, "billinginfo_bg");
}

// The bill list's check box (clear, pressed, checked) and the question's information icon.
void drawFines()
{
    const QColor blue(40, 100, 180);
    // Kind 0 is clear, 1 pressed, 2 checked. Only the pressed box changes its border and fill; the
    // checked one is the clear box with a tick on top.
    for (int kind = 0; kind < 3; ++kind) {
        QImage img = canvas(40, 40);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kind == 1 ? blue.darker(130) : QColor(120, 120, 120), 3));
        p.setBrush(kind == 1 ? QColor(200, 220, 245) : QColor(Qt::white));
        p.drawRoundedRect(QRectF(2, 2, 36, 36), 7, 7);
        if (kind == 2) {
            QPainterPath tick;
            tick.moveTo(9, 21);
            tick.lineTo(17, 29);
            tick.lineTo(31, 11);
            p.setPen(QPen(blue, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick is an open path, and a brush would fill it as though its ends were joined,
            // turning it into a triangle.
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        p.end();
        saveSmooth(img, finesRoot, kind == 0 ? "checkbox_clear" : kind == 1 ? "checkbox_clicked" : "checkbox_checked");
    }
    QImage info = canvas(96, 96);
    QPainter p(&info);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(blue);
    p.drawEllipse(QRectF(4, 4, 88, 88));
    p.setPen(Qt::white);
    p.setFont(font(58));
    p.drawText(QRectF(4, 4, 88, 88), Qt::AlignCenter, QStringLiteral("i"));
    p.end();
    saveSmooth(info, finesRoot, "info");
}
}

namespace {
// A small green banknote centred on (x, y).
void note(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    // Turns the centre into a corner: a 76x44 note at (50, 50) spans x 12 to 88 and y 28 to 72.
    const QRectF r(x - w / 2, y - h / 2, w, h);
    p.setPen(QPen(QColor(30, 100, 50), 2.5));
    p.setBrush(QColor(150, 210, 150));
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(Qt::NoBrush);
    // Ring and sign scale with the height: 44 gives a radius of about 12.3 and a 14-pixel font, 32
    // gives about 9 and 10.
    p.drawEllipse(r.center(), h * 0.28, h * 0.28);
    p.setFont(font(int(h * 0.32)));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("$"));
}

// Draws the shaft and then two short strokes that start at the tip, so the head follows whatever
// direction the shaft has.
void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(QColor(200, 40, 30), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // Runs from the tip backwards, because setLength() and setAngle() keep a line's first point
    // fixed. For a shaft from (95, 50) to (140, 50) its angle is 180, so the strokes go out at 210
    // and 150 degrees and end near (128, 57) and (128, 43).
    const QLineF back(to, from);
    for (qreal turn : {30.0, -30.0}) {
        QLineF head = back;
        head.setLength(14);
        head.setAngle(back.angle() + turn);
        p.drawLine(head);
    }
}

// The purchase's choices, 200x100 each: one banknote with an arrow (one
// token), one banknote becoming two (split buy).
void drawTokens()
{
    for (bool split : {false, true}) {
        QImage img = canvas(200, 100);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        note(p, 50, 50, 76, 44);
        // The split arrow stops at 128 because the small notes begin at 137; the single one can
        // reach 140, as the coin begins at 150.
        arrow(p, QPointF(95, 50), QPointF(split ? 128 : 140, 50));
        if (split) {
            // The two notes sit 23 above and below the middle line; at 32 high they cover y 11 to
            // 43 and 57 to 89, leaving a gap of 14.
            note(p, 165, 27, 56, 32);
            note(p, 165, 73, 56, 32);
        } else {
            p.setPen(QPen(QColor(30, 100, 50), 3));
            p.setBrush(QColor(240, 200, 60));
            p.drawEllipse(QPointF(170, 50), 20, 20);
        }
        p.end();
        saveSmooth(img, tokenRoot, split ? "split" : "solo");
    }
}
}

int main(int argc, char** argv)
{
    // Must exist before any text is drawn, since Qt's fonts depend on it. No event loop is
    // started: the four calls run straight through and do not depend on each other's order.
    QGuiApplication app(argc, argv);
    drawLogos();
    drawCardOffer();
    drawFines();
    drawTokens();
    return 0;
}
