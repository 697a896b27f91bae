#pragma once

#include <cstdint>
#include <string>

namespace tessaril {

// An RFC 3339 date and time, to the second, at `utcOffsetSeconds` east of UTC:
// "2026-12-23T11:05:09+01:00", or "...Z" at UTC.
[[nodiscard]] std::string rfc3339Time(std::int64_t secondsSinceEpoch, int utcOffsetSeconds);

}  // namespace tessaril
