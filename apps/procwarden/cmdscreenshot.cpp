#include "cmdscreenshot.h"

#include <common/settings.h>
#include <platform/procwarden.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <unistd.h>

const char CmdScreenShot::CaptureArgument[] = "-screenshot";

namespace {

// A capture that has not ended by then is killed: the pass must go on.
const int CaptureTimeoutMs = 20000;

bool toInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

CmdScreenShot::CmdScreenShot(QCommandExecuter* owner)
    : CmdWrkInterface(owner)
    , m_program(QCoreApplication::applicationFilePath())
{
}

qint32 CmdScreenShot::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    return pollQueue(Command::ScreenShot, QStringLiteral("CmdScreenShot"));
}

void CmdScreenShot::execute(Command& cmd)
{
    // A document that is not well-formed has no elements at all.
    QDomDocument doc;
    if (!doc.setContent(cmd.params))
        doc.clear();
    const QDomElement shot =
        doc.documentElement().elementsByTagName(QStringLiteral("screenShot")).item(0).toElement();
    QString error;
    int width = 0;
    int height = 0;
    if (shot.isNull())
        error = QStringLiteral("screenShotElem.isNull()");
    else if (!shot.hasAttribute(QStringLiteral("width")))
        error = QStringLiteral("widthAttr.isNull()");
    else if (!shot.hasAttribute(QStringLiteral("height")))
        error = QStringLiteral("heightAttr.isNull()");
    else if (!toInt(shot.attribute(QStringLiteral("width")), width))
        error = QStringLiteral("width convert to Int failed");
    else if (!toInt(shot.attribute(QStringLiteral("height")), height))
        error = QStringLiteral("height convert to Int failed");
    if (!error.isEmpty()) {
        log(QStringLiteral("CmdScreenShot command %1: %2").arg(cmd.id, error));
        close(cmd, fragment(false, error), false);
        return;
    }
    QString format = shot.attribute(QStringLiteral("format"));
    if (format.isEmpty())
        format = QStringLiteral("png");
    QByteArray image;
    if (shootScreen(width, height, image, format) != 1) {
        close(cmd, fragment(false, QStringLiteral("Error in shootScreen")), false);
        return;
    }
    close(cmd, fragment(true, QString::fromLatin1(image.toBase64())), true);
}

int CmdScreenShot::shootScreen(int width, int height, QByteArray& image, const QString& format)
{
    const QByteArray name = format.toLower().toLatin1();
    if (width <= 0 || height <= 0 || !QImageWriter::supportedImageFormats().contains(name)) {
        log(QStringLiteral("shootScreen: no image of %1 x %2 as '%3'").arg(width).arg(height).arg(format));
        return -1;
    }
    Settings* settings = Settings::instance();
    const int screenWidth = settings->getValue<Setting::general>(Setting::general::screenWidth).toInt();
    const int screenHeight = settings->getValue<Setting::general>(Setting::general::screenHeight).toInt();
    if (screenWidth <= 0 || screenHeight <= 0) {
        log(QStringLiteral("shootScreen: screen size %1 x %2").arg(screenWidth).arg(screenHeight));
        return -1;
    }
    const QImage shot = QImage::fromData(capture(screenWidth, screenHeight), "PNG");
    if (shot.isNull()) {
        log(QStringLiteral("shootScreen: no capture"));
        return -1;
    }
    // Down to the largest size within the request; never above the capture.
    QImage scaled = shot;
    const QSize fit = shot.size().scaled(width, height, Qt::KeepAspectRatio);
    if (fit.width() < shot.width() || fit.height() < shot.height())
        scaled = shot.scaled(fit, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (scaled.isNull()) {
        log(QStringLiteral("shootScreen: empty image"));
        return -1;
    }
    QBuffer buffer(&image);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, name.constData(), 0)) {
        log(QStringLiteral("shootScreen: encoder '%1' refused").arg(format));
        image.clear();
        return -1;
    }
    return 1;
}

QByteArray CmdScreenShot::capture(int width, int height)
{
    ProcWarden warden;
    connect(&warden, QOverload<QString, CcMsgType>::of(&ProcWarden::writeToLog), this, &CmdScreenShot::writeToLog);
    int error = 0;
    const QByteArray png = warden.outputInActiveSession(
        m_program, QStringLiteral("%1 %2 %3").arg(QLatin1String(CaptureArgument)).arg(width).arg(height),
        CaptureTimeoutMs, error);
    if (error)
        log(QStringLiteral("shootScreen: capture failed (%1)").arg(error));
    return png;
}

int CmdScreenShot::captureMain(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    bool okWidth = false;
    bool okHeight = false;
    int width = QByteArray(argv[2]).toInt(&okWidth);
    int height = QByteArray(argv[3]).toInt(&okHeight);
    if (!okWidth || !okHeight || width <= 0 || height <= 0)
        return 2;
    // The console session's X display, whatever the service's environment says.
    qputenv("QT_QPA_PLATFORM", "xcb");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 3;
    // An area beyond the screen is cut to it.
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    width = qMin(width, size.width());
    height = qMin(height, size.height());
    const QImage image = screen->grabWindow(0, 0, 0, width, height).toImage();
    if (image.isNull())
        return 3;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return 3;
    for (qint64 done = 0; done < png.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, png.constData() + done, size_t(png.size() - done));
        if (n <= 0)
            return 4;
        done += n;
    }
    return 0;
}
