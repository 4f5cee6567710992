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
// that follows a note belongs to the same cash-in and gets nothing.
class ValidatorFeeder : public QObject
{
    Q_OBJECT

public:
    explicit ValidatorFeeder(CcnetSimulator* sim, QObject* parent = nullptr);

    // The bill type of a nominal, -1 when the validator knows none.
    int typeOf(double nominal) const;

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
};
