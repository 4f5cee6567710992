#pragma once

namespace GatewayConstants {

// The payment gateway's host: the service's default URLs and the transport's
// fallback when no URL was added.
const char GatewayHost[] = "gate.vorny.net";

} // namespace GatewayConstants
