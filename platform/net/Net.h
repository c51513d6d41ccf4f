#pragma once
// Process-wide settings of the HTTP layer. Every request of the process goes through one libcurl
// multi handle pumped in the IO step of the runtime's frame, and shares one cookie store.
#include <cstddef>
#include <string>
#include <vector>

namespace rt::net {

// Connection set-up limit in ms; 0 leaves libcurl's own. Requests have no overall time-out: callers
// time out themselves.
void setConnectTimeoutMs(long ms);
long connectTimeoutMs();

// A transfer that moves no byte, up or down, for this many real ms ends in IO_ERROR, so that no
// request can hang for ever on a silent peer. Default 30000; 0 for no limit.
void setStallTimeoutMs(long ms);
long stallTimeoutMs();

void setUserAgent(std::string userAgent);
const std::string& userAgent();

// With a virtual clock the frame loop spins as fast as it can while real sockets take real time, so
// the IO step waits up to this many real ms for socket activity while transfers run (default 2).
// With the real clock the IO step never waits.
void setVirtualClockWaitMs(int ms);
int virtualClockWaitMs();

// The shared cookie store: its cookies as Netscape cookie-file lines (they are secrets: never log
// them), and a way to empty it.
std::vector<std::string> cookieLines();
void clearCookies();

// Transfers started and not yet finished or cancelled.
std::size_t activeTransfers();

} // namespace rt::net
