/*
 * Plays a sound by running an external command-line program in one reused QProcess. playSound
 * checks the file, lets findPlayer choose the program and arguments, stops a sound still playing,
 * then starts the new one. It waits for the start but not for the end of playback.
 */
#include "soundplayer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
const int kStartTimeoutMs = 2000;

struct Player { const char* program; QStringList args; };
}

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), m_process(new QProcess(this)), m_enabled(true)
{
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output nobody reads would otherwise pile up in QProcess's buffer.
    m_process->setStandardOutputFile(QProcess::nullDevice());
}

SoundPlayer::~SoundPlayer()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void SoundPlayer::setSoundEnable(bool enable)
{
    m_enabled = enable;
}

void SoundPlayer::setPlayer(const QString& program, const QStringList& args)
{
    m_program = program;
    m_args = args;
}

bool SoundPlayer::findPlayer(const QString& file, QString& program, QStringList& args) const
{
    if (!m_program.isEmpty()) {
        program = m_program;
        args = m_args;
        return true;
    }
    const bool mp3 = QFileInfo(file).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
    const QList<Player> players = mp3
        ? QList<Player>{{"mpg123", {"-q"}}, {"mpv", {"--no-video", "--really-quiet"}},
                        {"ffplay", {"-nodisp", "-autoexit", "-loglevel", "quiet"}}}
        : QList<Player>{{"aplay", {"-q"}}, {"paplay", {}}};
    // The list is in order of preference: the first program found wins.
    for (const Player& p : players) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(p.program));
        if (!found.isEmpty()) {
            program = found;
            args = p.args;
            return true;
        }
    }
    return false;
}

bool SoundPlayer::playSound(QString file)
{
    if (!m_enabled || !QFileInfo(file).isFile())
        return false;
    QString program;
    QStringList args;
    if (!findPlayer(file, program, args))
        return false;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        // QProcess refuses a start while the old program still runs, so its end is awaited first.
        m_process->waitForFinished(1000);
    }
    // The path goes as one argument without a shell, so blanks in it need no quoting.
    m_process->start(program, args << file);
    return m_process->waitForStarted(kStartTimeoutMs);
}
