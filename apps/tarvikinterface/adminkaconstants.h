#pragma once

// Constants of the service zone.
namespace AdminkaConst {

const char* const LogSource = "Adminka";
const char* const KeyboardFile = ":/keyboard.ini";
const char* const TestCheckTemplate = "check_test.tmp";
const char* const SenderName = "tarvikinterface";
const char* const RebootReceiver = "procwarden";

// Events of the zone.
const int EventRestart = 3103;
const int EventAdminMode = 3105;
const int EventEncashmentMode = 3106;

// The daily Z report: checked every 30 s; a failed one is tried again at a
// later check, at most every 10 minutes.
const int AutoZCheckMs = 30000;
const int AutoZRetryMinutes = 10;
const char* const AutoZTimeFormat = "hh:mm";
const char* const AutoZStampFormat = "yyyy-MM-dd hh:mm:ss";

// The lock-out after wrong passwords, kept across restarts (UTC end).
const char* const FailedLoginsKey = "adminka/failedLogins";
const char* const LockedUntilKey = "adminka/lockedUntil";
const int FreeWrongPasswords = 5;
const int FirstLockSeconds = 60;
const int LongestLockSeconds = 1800;
const int LockCheckSlackMs = 500;

// The test receipt's paper feed before the cut.
const int TestCheckFeeds = 5;

} // namespace AdminkaConst
