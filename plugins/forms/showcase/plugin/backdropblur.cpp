#include "backdropblur.h"

#include <QPainter>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace BackdropBlur {

namespace {

// The share of the new pixel in the running value of the exponential blur:
// a full channel falls to 2/255 at the radius, as the effect's does.
float weightFor(qreal radius)
{
    if (radius <= qreal(1e-5))
        return 1.0f;
    return float(1 - qPow(2 / qreal(255), 1 / radius));
}

// Three channels of one pixel.
struct Rgb
{
    float r, g, b;
};

// Rows forth and back, a few at once so that their running values are
// worked on side by side; each running value starts at the row's edge
// pixel, so that the edges keep their colour.
template <int Rows>
void blurRows(Rgb* first, int width, float k)
{
    Rgb* rows[Rows];
    Rgb z[Rows];
    for (int i = 0; i < Rows; ++i) {
        rows[i] = first + size_t(i) * width;
        z[i] = rows[i][0];
    }
    auto step = [&](int x) {
        for (int i = 0; i < Rows; ++i) {
            Rgb& p = rows[i][x];
            z[i].r += k * (p.r - z[i].r);
            z[i].g += k * (p.g - z[i].g);
            z[i].b += k * (p.b - z[i].b);
            p = z[i];
        }
    };
    for (int x = 0; x < width; ++x)
        step(x);
    for (int x = width - 2; x >= 0; --x)
        step(x);
}

// One step of all columns at once: the running values take the row in.
void blurColumnsStep(float* __restrict running, float* __restrict row, int count, float k)
{
    for (int i = 0; i < count; ++i) {
        running[i] += k * (row[i] - running[i]);
        row[i] = running[i];
    }
}

}

void paintLayer(QPainter* painter, const QSize& size)
{
    painter->setBrush(QColor(0, 0, 0, layerAlpha));
    painter->drawRect(0, 0, size.width() - 1, size.height() - 1);
}

QImage smallGrab(QWidget* window, int factor)
{
    QImage small(window->size() / factor, QImage::Format_RGB32);
    small.fill(Qt::black);
    QPainter painter(&small);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(1.0 / factor, 1.0 / factor);
    window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return small;
}

namespace {

// A channel under the layer: the raster engine's source-over of the
// layer's premultiplied black, c * (255 - alpha) / 255 rounded as its byte
// multiply rounds.
const quint8* layerTable()
{
    static const auto table = [] {
        std::array<quint8, 256> t{};
        const uint keep = 255 - uint(layerAlpha);
        for (uint c = 0; c < 256; ++c) {
            const uint m = c * keep;
            t[c] = quint8((m + (m >> 8) + 0x80) >> 8);
        }
        return t;
    }();
    return table.data();
}

// The layer's opaque edge: the outermost ring of pixels.
void paintEdge(QImage* image)
{
    const QRgb black = qRgb(0, 0, 0);
    const int w = image->width();
    const int h = image->height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        if (y == 0 || y == h - 1) {
            std::fill(line, line + w, black);
        } else {
            line[0] = black;
            line[w - 1] = black;
        }
    }
}

}

QImage blurSmall(const QImage& source, const QSize& fullSize, qreal radius, int factor, bool layered)
{
    const QImage small = source.convertToFormat(QImage::Format_RGB32);
    const int w = small.width();
    const int h = small.height();
    if (w < 2 || h < 2) {
        QImage full = small.scaled(fullSize).convertToFormat(QImage::Format_RGB32);
        if (layered) {
            QPainter painter(&full);
            paintLayer(&painter, full.size());
        }
        return full;
    }
    const float k = weightFor(effectScale * radius / factor);

    // Kept from one backdrop to the next: fresh pages for each would cost
    // more than the blur's arithmetic.
    static thread_local std::vector<Rgb> pixels;
    pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        Rgb* out = &pixels[size_t(y) * w];
        for (int x = 0; x < w; ++x)
            out[x] = {float(qRed(in[x])), float(qGreen(in[x])), float(qBlue(in[x]))};
    }
    int y = 0;
    for (; y + 4 <= h; y += 4)
        blurRows<4>(&pixels[size_t(y) * w], w, k);
    for (; y < h; ++y)
        blurRows<1>(&pixels[size_t(y) * w], w, k);
    // The columns a row at a time, all of them together: the loop runs along
    // memory and vectorises.
    const int floats = w * 3;
    auto rowAt = [&](int row) { return reinterpret_cast<float*>(&pixels[size_t(row) * w]); };
    std::vector<float> running(rowAt(0), rowAt(0) + floats);
    for (y = 0; y < h; ++y)
        blurColumnsStep(running.data(), rowAt(y), floats, k);
    for (y = h - 2; y >= 0; --y)
        blurColumnsStep(running.data(), rowAt(y), floats, k);

    // Back to full size in blocks of the factor (the effect draws its
    // half-size result in 2 x 2 blocks). Opaque by its format: the pixmap
    // made of it needs no scan for alpha pixels nor a conversion, and
    // painting it is a plain copy.
    QImage full(fullSize, QImage::Format_RGB32);
    std::vector<QRgb> colours(static_cast<size_t>(w));
    for (y = 0; y < fullSize.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(full.scanLine(y));
        if (y % factor) {
            std::memcpy(out, full.constScanLine(y - 1), size_t(fullSize.width()) * 4);
            continue;
        }
        const Rgb* src = &pixels[size_t(qMin(y / factor, h - 1)) * w];
        if (layered) {
            const quint8* under = layerTable();
            for (int x = 0; x < w; ++x)
                colours[size_t(x)] = qRgb(under[int(src[x].r + 0.5f)], under[int(src[x].g + 0.5f)],
                                          under[int(src[x].b + 0.5f)]);
        } else {
            for (int x = 0; x < w; ++x)
                colours[size_t(x)] = qRgb(int(src[x].r + 0.5f), int(src[x].g + 0.5f), int(src[x].b + 0.5f));
        }
        const int covered = qMin(w, fullSize.width() / factor);
        if (factor == 2) {
            // Two pixels a store.
            auto* pairs = reinterpret_cast<quint64*>(out);
            for (int x = 0; x < covered; ++x)
                pairs[x] = colours[size_t(x)] | quint64(colours[size_t(x)]) << 32;
            out += 2 * covered;
        } else {
            for (int x = 0; x < covered; ++x)
                out = std::fill_n(out, factor, colours[size_t(x)]);
        }
        std::fill(out, reinterpret_cast<QRgb*>(full.scanLine(y)) + fullSize.width(), colours[size_t(w - 1)]);
    }
    if (layered)
        paintEdge(&full);
    return full;
}

QPixmap blurredGrab(QWidget* window, qreal radius, bool layered)
{
    if (window->width() < shrink || window->height() < shrink)
        return QPixmap();
    return QPixmap::fromImage(blurSmall(smallGrab(window, shrink), window->size(), radius, shrink, layered));
}

}
