#pragma once

#include <dbinterfaces/abstractdbutil.h>

// Constants of the kiosk program.
namespace TarvikConst {

const char* const ProgramVersion = "2.5";
const char* const ProgramBuild = "2.0";
const char* const ApplicationName = "Tarvik interface";
const char* const LogSource = "Tarvik";
const char* const SenderName = "tarvikinterface";

const char* const InterfaceLogPrefix = "int_";
const char* const DeviceLogPrefix = "dev_";
const char* const LogSuffix = ".log";
const char* const InterfaceLogFolder = "interface/";
const char* const DeviceLogFolder = "devices/";

// Timers of the core.
const int CommandPollMs = 10000;
const int SuspendToNoWorkMs = 300000;
const int RemainsMoneyMs = 600000;
const int StartDelayMs = 1000;
// How often the kiosk asks whether the payment store takes writes.
const int StoreCheckMs = AbstractDbUtil::StoreLookMs;
const char* const StoreDb = AbstractDbUtil::PaymentStore;
// How long the kiosk's base.dat connection waits on a lock: one try of the
// payment register, which tries again itself.
const int RegisterBusyTimeoutMs = 200;
// The payment lookup's first screen.
const int PaymentInfoTimeoutMs = 30000;
const int SplashTimeoutMs = 2000;

// Form time-outs of the customer screens; the main form has none.
const int ScreenTimeoutMs = 30000;
const int CompleteTimeoutMs = 20000;
const int TerminalInfoTimeoutMs = 60000;
// The register: closing its session, and booking a note no payment took.
const int RegisterCloseTimeoutMs = 1000;
const int RegisterBookTimeoutMs = 5000;

// Files of the customer journey.
const char* const KeyboardFile = ":/keyboard.ini";
const char* const FormsFolder = "forms/";
const char* const SkinResourceFolder = "forms/resources/";
const char* const GroupFolder = "group/";
const char* const FallbackSkin = "qdefault";
const char* const DefaultSkinPart = "default";
const char* const RangesFile = "ranges.xml";
const char* const RangesGroup = "1";
const char* const TerminalInfoFile = "terminalinfo.html";
const char* const TerminalInfoResource = ":/terminalinfo_%1.html";
const char* const DispLabelResource = ":/displabel_%1.html";
const char* const EmptyAdvertPage = "empty.html";
const char* const WebCacheFolder = "webcache/";
const char* const SoundSelectProvider = "select_provider.mp3";
const char* const SoundThankYou = "thank_you.mp3";
// A bar code: "--" + provider id + "#" pieces, at least this long.
const int BarcodeMinLength = 8;
const char* const BarcodeSource = "barcode";

// Device manager.
const int PrepareDelayMs = 100;
// A device that has not reported its initialisation by then is replaced.
const int DeviceInitTimeoutMs = 60000;
// A dispenser that did not start, and any device that stopped answering, is
// tried again this often while the kiosk is idle; its failures are logged at
// most this often.
const int DeviceRetryMs = 15000;
const int DeviceRetryLogMs = 60000;
// How often the started devices are asked whether they still answer.
const int DeviceWatchMs = 1000;

// Rejection counter limits set by the core.
const unsigned RejectLimit = 15;
const unsigned RejectPeriodMinutes = 15;

// Work states.
enum WorkState {
    StateInit = 0,
    StateAdmin = 1,
    StatePayment = 2,
    StateNoWork = 3,
    StateSuspended = 4,
    StateWaitReboot = 5
};

// Events written by the kiosk.
const int EventFormPluginNotLoaded = 1101;
const int EventSuspendTimeout = 1102;
const int EventDeviceInitTimeout = 1103;
const int EventSuspendByDevice = 1104;
const int EventPrinterCannotPrint = 2101;
const int EventDispenserError = 2102;
const int EventInterfaceStarted = 3101;
const int EventInterfaceSuspended = 3102;
const int EventWaitReboot = 3104;
const int EventDeviceFound = 3107;
const int EventMainFormActivated = 3157;
const int EventIgnoreSuspend = 3162;

// A process exit status keeps only its low byte: a loop ended with a key code
// (Escape on the attract screen, 16777216) would read as 0, a clean end, to
// whoever watches the program. Such a result ends the program with 2.
inline int processExitCode(int loopResult)
{
    return loopResult < 0 || loopResult > 255 ? 2 : loopResult;
}

} // namespace TarvikConst
