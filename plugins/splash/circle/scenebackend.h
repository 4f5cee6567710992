#pragma once

#include <QByteArray>

// Which scene graph backend the attract screen draws with. Its scene animates
// without pause; Mesa's software OpenGL (a kiosk without its GPU driver, an
// X server without a GPU) spends several cores on that, Qt Quick's software
// backend a fraction of one, with the same picture: the scene uses no
// shaders nor layer effects.
namespace SceneBackend {

// True for the OpenGL renderer names (GL_RENDERER) of a software
// rasteriser: Mesa's llvmpipe, softpipe, swrast and SWR.
bool isSoftwareRenderer(const QByteArray& renderer);

// The GL_RENDERER of a context made on a surface of the process's display;
// empty where no OpenGL context can be made current.
QByteArray openGLRenderer();

// Picks the software backend where OpenGL is a software rasteriser or is
// missing. Only before the process's first Qt Quick window (the backend is
// the process's then, for good) and only when nobody chose one
// (QT_QUICK_BACKEND, QMLSCENE_DEVICE, the program itself). Asks once.
void choose();

} // namespace SceneBackend
