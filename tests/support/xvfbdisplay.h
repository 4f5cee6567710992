#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

// A bare X server (Xvfb, no window manager, no GPU: OpenGL is Mesa's
// software one) on a free display, for the programs a test or a benchmark
// starts; it ends with the object.
//
//     XvfbDisplay x;
//     if (!XvfbDisplay::available()) QSKIP("Xvfb missing");
//     QVERIFY(x.start(QSize(1024, 768)));
//     child.setProcessEnvironment(x.environment());
class XvfbDisplay
{
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool available();

    // Starts the server with one screen of that size at 24 bits; false when
    // it did not say its display within the (generous) wait.
    bool start(const QSize& size, int waitMs = 30000);

    QString name() const { return m_name; }   // ":N"
    qint64 processId() const { return m_server.processId(); }

    // base with DISPLAY naming this server and Qt's xcb platform.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

private:
    QProcess m_server;
    QString m_name;
};
