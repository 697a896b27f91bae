#pragma once

#include <cstdint>
#include <string>

namespace tessaril {

// An RFC 3339 date and time, to the second, at `utcOffsetSeconds` east of UTC:
// "2026-12-23T11:05:09+01:00", or "...Z" at UTC. The offset is written in
// whole minutes, cut toward zero, and the time is the one at that offset, so
// that the instant stays exact; an offset of a day or more either way is taken
// as UTC. Times outside the years 0000 to 9999 are written as the nearest
// second within them.
[[nodiscard]] std::string rfc3339Time(std::int64_t secondsSinceEpoch, int utcOffsetSeconds);

}  // namespace tessaril
