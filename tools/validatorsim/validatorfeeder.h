#pragma once

#include <QObject>
#include <QTimer>

class CcnetSimulator;
class QSocketNotifier;

// Plays the customer at the demo's bill validator: a note of 10 at each
// cash-in the kiosk opens, and the note of every nominal typed on stdin.
//
// A cash-in shows on the wire as the kiosk enabling the validator; the kiosk
// also disables and enables it again around each note it takes, so an enable
// that follows a note belongs to the same cash-in and gets nothing. Those
// pauses are short (the kiosk sends both commands at once): after a longer
// one (a validator test in the settings editor that took the note, then the
// way to a cash-in) the next enable opens a new cash-in.
class ValidatorFeeder : public QObject
{
    Q_OBJECT

public:
    // Commands (nominals, "quit") are read from the file descriptor; -1
    // reads none.
    explicit ValidatorFeeder(CcnetSimulator* sim, int commandFd, QObject* parent = nullptr);

    // The bill type of a nominal, -1 when the validator knows none.
    int typeOf(double nominal) const;
    // Whether the kiosk had the validator enabled when last looked at.
    bool validatorEnabled() const { return m_enabled; }

private slots:
    void watch();
    void readCommand();

private:
    // Notes that reached escrow or were refused so far.
    int notesSeen() const;
    void insert(double nominal);

    CcnetSimulator* m_sim;
    QTimer m_timer;
    QSocketNotifier* m_stdin = nullptr;
    QByteArray m_line;
    bool m_enabled = false;
    bool m_due = true;         // the next enable opens a new cash-in
    int m_notesAtEnable = 0;
    int m_framesAtDisable = 0; // the host's frames when the validator was disabled
    int m_commandFd = -1;
};
