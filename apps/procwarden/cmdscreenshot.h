#pragma once

#include "cmdwrkinterface.h"

#include <QByteArray>
#include <QString>

// Screen shot commands (kind 9): the kiosk screen's top-left area of the
// configured resolution, scaled down to fit the size asked for, encoded and
// returned in Base64 inside the report.
//
// procwarden runs as a service without a display; the capture is procwarden
// itself started again in the console user's session with CaptureArgument,
// which writes the grab as PNG to its standard output.
class CmdScreenShot : public CmdWrkInterface
{
    Q_OBJECT
public:
    static const char CaptureArgument[];

    explicit CmdScreenShot(QCommandExecuter* owner);

    void execute(Command& cmd);
    // 1 with image holding the encoded picture, -1 on any failure.
    int shootScreen(int width, int height, QByteArray& image, const QString& format);

    // The capture process: "<program> -screenshot W H" grabs the screen's
    // area at (0, 0) of W x H (cut to the screen) and writes it as PNG to
    // standard output. Answers the exit code.
    static int captureMain(int argc, char** argv);

public slots:
    qint32 doWork() override;

protected:
    void runCommand(Command& cmd) override { execute(cmd); }
    // The screen area as a PNG, empty on failure.
    virtual QByteArray capture(int width, int height);

    // The program started for the capture: procwarden's own binary.
    QString m_program;
};
