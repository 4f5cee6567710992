#pragma once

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
// How long the kiosk's base.dat connection waits on a lock: one try of the
// payment register, which tries again itself.
const int RegisterBusyTimeoutMs = 200;
// The payment lookup's first screen.
const int PaymentInfoTimeoutMs = 30000;
const int SplashTimeoutMs = 2000;

// Device manager.
const int PrepareDelayMs = 100;
// A device that has not reported its initialisation by then is replaced.
const int DeviceInitTimeoutMs = 60000;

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

} // namespace TarvikConst
