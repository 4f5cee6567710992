#pragma once

#include <QByteArray>
#include <QString>

// The EBDS wire format: frames with an exclusive-OR checksum, the
// acknowledge toggle, the omnibus reply bits and the note tables.
namespace Ebds {

const quint8 kStx = 0x02;
const quint8 kEtx = 0x03;
const quint8 kOmnibus = 0x10;
const quint8 kAuxiliary = 0x60;
const quint8 kPollMode = 0x18;   // escrow mode, four-way acceptance
const quint8 kStackMode = 0x38;
const quint8 kReturnMode = 0x58;
const quint8 kExtendedReporting = 0x10;
const quint8 kAllNotes = 0x7F;
// Bytes of extended note data the value needs: index, currency, base,
// sign and exponent.
const int kExtendedNoteBytes = 10;

quint8 checksum(const QByteArray& frame);
// STX, LEN, CTL, data, ETX, checksum.
QByteArray frame(quint8 ctl, const QByteArray& data);
// True when the buffer holds one whole frame (sync, length, ETX, checksum);
// broken says it can never become one.
bool isComplete(const QByteArray& buffer, bool* broken);

// A reply as the host checks it against the toggle it sent.
struct Reply
{
    enum Result { Ok, Empty, Nak };
    Result result = Empty;
    QByteArray data; // Data0, Data1... and extended data after them
    quint8 type = 0; // message type
};
Reply validate(const QByteArray& frame, int toggle);

// The note of a standard report's index (Data2 bits 3 to 5); 0 when none.
double standardNominal(int currency, int index);
// The note of an extended report, from the data after Data5; 0 when the
// data are short or the sign is neither '+' nor '-'. currency receives the
// code the device named.
double extendedNominal(const QByteArray& data, QString* currency = nullptr);

struct Model
{
    QString name;
    bool extended = false;
};
Model modelOf(int number);

} // namespace Ebds
