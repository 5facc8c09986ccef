#pragma once
// The embedded server's clock: what SYSDATE returns.

namespace korvu::server {

/// Name of the environment variable that shifts the embedded server's clock, in seconds
/// (may be negative or fractional); read at every call, absent or unreadable = 0.
inline constexpr const char* kServerClockOffsetVariable = "KORVU_SERVER_CLOCK_OFFSET_SECONDS";

/// The server's current date and time as a TDateTime (days since 30/12/1899, the time of
/// day as the fraction): the local clock plus the configured offset.
double ServerNow();

/// The offset currently configured, in seconds.
double ServerClockOffsetSeconds();

} // namespace korvu::server
