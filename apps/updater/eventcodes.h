#pragma once

#include <QMetaType>

// The updater's event codes as the events table stores them; their types,
// sending flags and texts are rows of the info database's vocabulary.
enum EventCodes {
    // Information
    UpdaterStarted = 3501,
    LookingForUpdates = 3502,
    FileDownloadStarted = 3503,
    FileDownloaded = 3504,
    UpdatesAnalysed = 3505,
    NewFilesDownloaded = 3506,
    UpdateStarted = 3507,
    UpdateDone = 3508,
    LogsPreparing = 3509,
    LogsSendingStarted = 3510,
    LogsSent = 3511,
    ProgramStopped = 3512,
    ProgramStarted = 3513,
    AllProgramsDone = 3514,
    // Warning
    FileDownloadFailed = 2501,
    NotAllFilesDownloaded = 2502,
    UpdateFailed = 2503,
    LogsSendingFailed = 2504,
    UpdaterStopped = 2505,
    ProgramNotStopped = 2506,
    ProgramNotStarted = 2507,
    RebootingTerminal = 2508,
    // Error
    CommonError = 1501
};

Q_DECLARE_METATYPE(EventCodes)
