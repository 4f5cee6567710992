#pragma once

namespace PaygateConstants {

const int WorkIntervalMs = 1000;
const int SplashTimeoutMs = 2000;
const int EventSplashTimeoutMs = 1000;

const char HandlerName[] = "tarvikgate";
const char SettingsSender[] = "settings";
const char ServerSender[] = "server";
const char HardwareId[] = "gate";
const char HardwareError[] = "KP7Error";
const char HardwareOk[] = "KP7Ok";
const char PaymentOk[] = "Ok";
const char DealerLimit[] = "DealerBalanceLimit";
// The "gate" row's description while the payment store refuses writes, and
// when it takes them again with no other state to show.
const char StoreRefusesWrites[] = "Payment store refuses writes";
const char StoreTakesWrites[] = "Payment store takes writes";

const char ClientName[] = "tarvik2";
const char RequestNamespace[] = "https://gate.vorny.net/xsd/Request.xsd";
const char CheckTimeout[] = "700";

// Result codes of the gateway, compared exactly.
const char Success[] = "Success";
const char InternalError[] = "InternalError";
const char EdsError[] = "EdsError";
const char UserLock[] = "UserLock";
const char AuthError[] = "AuthError";

const char UnknownCommandReport[] = "<report name=\"Unknown command\"></report>";
const char TimeStampFormat[] = "yyyy-MM-dd HH:mm:ss.zzz";
const char DateTimeFormat[] = "yyyy-MM-ddThh:mm:ss";

// Events of the gateway handler.
const qlonglong EventHashMismatch = 1404;
const qlonglong EventRefused = 1403;
const qlonglong EventDealerLimit = 2400;
const qlonglong EventOtherCode = 1411;
const qlonglong EventProvidersUpdated = 3400;
const qlonglong EventCommissionsUpdated = 3401;
const qlonglong EventMaxIdUpdated = 3402;
const qlonglong EventRatesUpdated = 3404;
const qlonglong EventInitUpdated = 3405;

// The largest payment id bound taken from the gateway: ids stay exact in a double.
const quint64 MaxIdLimit = quint64(1) << 53;

// Start-up commands refused by the gateway are queued again after
// RetryBaseMs, doubling up to RetryMaxMs; after RetryRounds failed rounds the
// kiosk is woken when a catalogue exists and the tries go on in the background.
const int RetryBaseMs = 30000;
const int RetryMaxMs = 15 * 60 * 1000;
const int RetryRounds = 3;
// A start-up command waiting for the kiosk to suspend keeps its row taken.
const int KeepTakenMs = 60000;
// A voucher request without an answer goes back to due after this time.
const int VoucherTimeoutMs = 120000;
// A payment's state the store refused is written again after StoreRetryBaseMs,
// the wait doubling up to StoreRetryMaxMs; nothing more is sent for it meanwhile.
const int StoreRetryBaseMs = 1000;
const int StoreRetryMaxMs = 30000;

const int LogoMinPacket = 2;
const int LogoMaxPacket = 50;
const char LogoPacketFile[] = "logos.zip";
const char LogoStagingFolder[] = ".incoming/";

} // namespace PaygateConstants
