/*
 * Starts an Xvfb child process, reads the display number it chose from its standard output and
 * passes that on through environment, which therefore needs a start that returned true.
 */
#include "xvfbdisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

XvfbDisplay::~XvfbDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool XvfbDisplay::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

bool XvfbDisplay::start(const QSize& size, int waitMs)
{
    // -displayfd: the server picks a free display and writes its number.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    const QDeadlineTimer deadline(waitMs);
    QByteArray out;
    // The number may arrive in pieces, so reading goes on until its newline. A server that exits
    // or cannot be launched ends the loop before the deadline.
    while (!out.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        out += m_server.readAllStandardOutput();
    }
    bool number = false;
    // Empty output fails here and leaves m_name as it was; "99\n" gives ":99".
    const int display = out.trimmed().toInt(&number);
    if (!number)
        return false;
    m_name = QStringLiteral(":%1").arg(display);
    return true;
}

QProcessEnvironment XvfbDisplay::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    // Replaces a platform already set in base, so that a child of an offscreen test run still
    // draws on this server.
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return base;
}
