#pragma once

namespace CashoutConstants {

// Wallet open API transport.
const char ContentType[] = "application/vnd.wallet.openapi.v1+json";
const char TimestampFormat[] = "yyyy-MM-ddThh:mm:ss";
const int TimestampLeadSeconds = 12;
const int RequestTimeoutMs = 120000;
const char ShortCredentials[] = "tessaro";
const char FullCredentials[] = "c6";
// The answer a session command gets without a session; the service's own
// error form, so that the callers read it like one.
const char NoSessionBody[] = "{ 'error':'Can not close session', 'errordescription':'session is not open'}";
const int NoSessionStatus = 406;

// Wallet commands.
const char PathOtp[] = "OpenApi/password/otp";
const char PathSessions[] = "OpenApi/sessions";
const char PathSessionCurrent[] = "OpenApi/sessions/current";
const char PathBalance[] = "OpenApi/balance";
const char PathHold[] = "OpenApi/balance/hold";
const char PathHoldCancel[] = "OpenApi/balance/hold/cancel";
const int HoldDays = 2;

// Questionnaire.
const char QuestionsPath[] = "/vorny/docs/CashoutQuestionsRule.xml";
const char InterviewFolder[] = "interview";

} // namespace CashoutConstants
