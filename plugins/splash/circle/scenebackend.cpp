/*
 * Decides at most once per process whether Qt Quick should draw without OpenGL: choose() backs off
 * when a backend is already set or a Quick window exists, otherwise probes the renderer name
 * through a throwaway context and switches to software when that name is empty or a rasteriser's.
 */
#include "scenebackend.h"

#include <QDebug>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QWindow>

namespace SceneBackend {

bool isSoftwareRenderer(const QByteArray& renderer)
{
    // Hardware drivers name LLVM too (radeonsi: "AMD ... (LLVM 15.0.6, ...)"):
    // only the rasterisers' own names count.
    static const QRegularExpression software(
        QStringLiteral("llvmpipe|softpipe|software rasteri[sz]er|\\bswr\\b|\\bswrast\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return software.match(QString::fromLatin1(renderer)).hasMatch();
}

QByteArray openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return QByteArray();
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return QByteArray();
    const GLubyte* name = context.functions()->glGetString(GL_RENDERER);
    // The string belongs to the context, so it is copied before the context is released and
    // destroyed.
    const QByteArray renderer = name ? QByteArray(reinterpret_cast<const char*>(name)) : QByteArray();
    context.doneCurrent();
    return renderer;
}

void choose()
{
    static bool asked = false;
    if (asked)
        return;
    // Set before the checks, so an early return below also settles the question for later calls.
    asked = true;
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE")
        || !QQuickWindow::sceneGraphBackend().isEmpty())
        return;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (qobject_cast<QQuickWindow*>(window))
            return;
    }
    const QByteArray renderer = openGLRenderer();
    if (!renderer.isEmpty() && !isSoftwareRenderer(renderer))
        return;
    qInfo() << "circle: the scene draws with Qt Quick's software backend; OpenGL renderer:"
            << (renderer.isEmpty() ? QByteArray("none") : renderer);
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

} // namespace SceneBackend
