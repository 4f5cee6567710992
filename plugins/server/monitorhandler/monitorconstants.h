#pragma once

#include <QtGlobal>

namespace MonitorConstants {

const int MainTimerMs = 10000;

// Periods of the report workers, in seconds.
const qint64 DefaultPeriod = 300;
const qint64 PingPeriod = 600;
const qint64 EventPeriod = 60;
const qint64 EncashmentPeriod = 600;
const qint64 HardwarePeriod = 60;
const qint64 TarvikReportPeriod = 600;
const qint64 TransferPeriod = 600;
const int VersionCheckSeconds = 60;
// The last encashment is asked for again this often until the server answers it.
const qint64 LastEncashmentRetry = 600;

// Request and reply element names.
const char RootElement[] = "Xml";
const char AuthElement[] = "Auth";
const char DeclarationTarget[] = "xml";
const char DeclarationData[] = "version=\"1.0\" encoding=\"utf-8\"";
const char DateFormat[] = "yyyy-MM-ddThh:mm:ss.zzz";

const char PingElement[] = "Ping";
const char PingResult[] = "PingResult";
const char ErrorResult[] = "ErrorResult";
const char CommandReportElement[] = "CommandReport";
const char CommandReportResult[] = "CommandReportResult";
const char EventReportElement[] = "EventReport";
const char EventReportResult[] = "EventReportResult";
const char HardwareReportElement[] = "HardwareReport";
const char HardwareResult[] = "HardwareResult";
const char TrafficReportElement[] = "TrafficReport";
const char TrafficResult[] = "TrafficResult";
const char LastEncashmentElement[] = "LastEncashment";
const char LastEncashmentResult[] = "LastEncashmentResult";
const char EncashmentReportElement[] = "EncashmentReport";
const char EncashmentReportResult[] = "EncashmentReportResult";
const char TarvikReportElement[] = "TarvikReport";
const char TarvikReportResult[] = "TarvikReportResult";
const char TransferReportElement[] = "TransferReport";
const char TransferResult[] = "TransferResult";
const char LastTransferElement[] = "LastTransfer";
const char LastTransferResult[] = "LastTransferResult";
// Transfers of one source, destination and payment within this many seconds are one.
const int TransferGroupSeconds = 600;

// The session error the server answers with when it dropped the session.
const int SessionErrorCode = 1;

// Server commands: always sent by the server, to one of the queue's readers.
const char ServerSender[] = "server";
const char DefaultReceiver[] = "procwarden";
const char* const AllowedReceivers[] = {"procwarden", "tarvikgate", "updater", "tarvikinterface"};
const char ReceiverNotAllowedReport[] = "<report status=\"error\">Receiver not allowed</report>";

} // namespace MonitorConstants
