#pragma once

#include <QImage>
#include <QPixmap>

class QPainter;
class QWidget;

// The dialogs' backdrop: the main window blurred with the look of a blur
// graphics effect in its performance mode (an exponential blur of a
// half-size copy, shown in 2 x 2 blocks), at a fraction of its cost: the
// window is painted once, straight at half size, instead of at full size
// into the effect and again through it.
namespace BackdropBlur {

// The effect's blur radius: the effect's kernel reaches 2.5 times as far.
const qreal effectScale = 2.5;
// The backdrop is blurred at this fraction of the window's size.
const int shrink = 2;
// The dialogs' black layer over the backdrop: its alpha, and a one-pixel
// opaque black edge (a rectangle drawn with the painter's default pen).
const int layerAlpha = 120;

// The layer painted over the whole of something of the size.
void paintLayer(QPainter* painter, const QSize& size);

// The window painted at a fraction of its size.
QImage smallGrab(QWidget* window, int factor);
// A copy at a fraction of the full size blurred as the effect of the radius
// blurs the window at full size, scaled back up to full. layered: with the
// black layer on it, pixel for pixel as a painter draws the layer over it.
QImage blurSmall(const QImage& small, const QSize& fullSize, qreal radius, int factor, bool layered = false);
// Both: the backdrop of the window; null for a window without a size.
QPixmap blurredGrab(QWidget* window, qreal radius, bool layered = false);

}
