#pragma once

namespace IpcLink {
// Base of the local socket name; the application root is mixed in, so that
// installations (and tests) side by side never meet.
const char* const serverBaseName = "tarvik-splash";
// Time-outs the callers use, in ms.
const int defaultTimeoutMs = 2000;
const int pingTimeoutMs = 60000;
}
