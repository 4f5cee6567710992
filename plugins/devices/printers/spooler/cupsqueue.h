#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The print queue of a CUPS destination, through IPP to the scheduler that
// CUPS_SERVER (or the client configuration) names.
namespace CupsQueue {

struct PrinterStatus {
    bool answered = false; // false: no scheduler, or no such destination
    int printerState = 0;  // printer-state: 3 idle, 4 processing, 5 stopped
    QStringList reasons;   // printer-state-reasons, "none" left out
};

PrinterStatus status(const QString& printer);
// The ids of the current user's pending and processing jobs; ok false when
// the scheduler did not answer.
QList<int> ownActiveJobs(const QString& printer, bool* ok);
// Cancels one of the user's jobs; error gets the scheduler's reason.
bool cancelJob(const QString& printer, int jobId, QString* error);

} // namespace CupsQueue
