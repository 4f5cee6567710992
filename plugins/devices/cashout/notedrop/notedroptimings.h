#pragma once

// Every wait of the dispenser link and its device thread. Tests shorten them
// through the root object's "timeScale" property (a factor up to 1); no wait
// goes below kFloorMs, so a scaled wait still outlasts the line's latency.
namespace NotedropTiming {

const int kAckWaitMs = 3000;          // an ACK or NAK after a frame
const int kPayReplyWaitMs = 120000;   // dispense, test dispense, purge: the notes move first
const int kShortReplyWaitMs = 3000;   // status and version
const int kMoreBytesMs = 500;         // the line quiet inside a reply
const int kRetryPauseMs = 500;        // before the next copy after a NAK
const int kPollPauseMs = 25;          // between two status polls
const int kTries = 3;
const int kFloorMs = 200;

inline int scaled(int ms, double scale)
{
    if (scale <= 0 || scale >= 1)
        return ms;
    const int out = int(ms * scale);
    return out < kFloorMs ? kFloorMs : out;
}

} // namespace NotedropTiming
