#pragma once

#include <QObject>
#include <QStringList>

class QProcess;

// Plays sound files through a command-line player (one sound at a time; a
// new sound stops the one before).
class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void setSoundEnable(bool enable);
    bool isSoundEnabled() const { return m_enabled; }

    // Uses this program for every file, the file's path appended to args.
    // An empty program goes back to the player found for the file's type
    // (mpg123, mpv, ffplay for mp3; aplay, paplay for others).
    void setPlayer(const QString& program, const QStringList& args = QStringList());

    // False when sound is off, the file does not exist or no player starts.
    bool playSound(QString file);

private:
    bool findPlayer(const QString& file, QString& program, QStringList& args) const;

    QProcess* m_process;
    bool m_enabled;
    QString m_program;
    QStringList m_args;
};
