#pragma once

namespace HttpCourierConstants {

// Queued requests go out on this tick only.
const int TickIntervalMs = 1000;
// A reply slower than this is aborted and reported as a failure, so that the
// handler can put the payment back instead of sending it again.
const int RequestTimeoutMs = 60000;
// Requests on their way to one server at a time, as many as the network
// manager works on at once; the others wait in the queue.
const int MaxRequestsPerServer = 6;
// More requests than this without an answer, and none answered since the last
// tick, means the network manager has stopped working: it is made anew.
const int MaxOutstanding = 10000;

// Where a Post goes when no URL was added: the gateway's plain-http root
// (GatewayConstants::GatewayHost).
const char DefaultGatewayUrl[] = "http://gate.vorny.net/";

const char PluginCaption[] = "HTTP transport";

} // namespace HttpCourierConstants
