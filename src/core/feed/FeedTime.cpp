/*
 * Shifts an instant to its local offset, splits it with std::chrono and appends each field in
 * fixed width, then Z or the signed offset.
 */
#include "core/feed/FeedTime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace tessaril {
namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr int kSecondsPerDay = 24 * 60 * 60;

// The four-digit years that the format can hold.
constexpr sys_seconds kEarliest = std::chrono::sys_days(std::chrono::year(0) / 1 / 1);
constexpr sys_seconds kLatest =
    std::chrono::sys_days(std::chrono::year(9999) / 12 / 31) + days(1) - seconds(1);

// Fills `width` zeros from the right, so 7 in width 2 gives 07; digits beyond the width would be
// dropped.
void appendDigits(std::string& out, long long value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (auto digit = digits.rbegin(); digit != digits.rend() && value > 0; ++digit) {
        *digit = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

}  // namespace

std::string rfc3339Time(std::int64_t secondsSinceEpoch, int utcOffsetSeconds) {
    const std::chrono::minutes offset(
        std::abs(utcOffsetSeconds) < kSecondsPerDay ? utcOffsetSeconds / 60 : 0);
    // The limits hold for local time, so the offset is taken off them: at +01:00 the earliest
    // instant is 23:00 UTC on the day before year 0.
    const sys_seconds utc =
        std::clamp(sys_seconds(seconds(secondsSinceEpoch)), kEarliest - offset, kLatest - offset);
    const sys_seconds local = utc + offset;
    // Rounds down before 1970 too, where a cast toward zero would leave a negative time of day.
    const auto day = std::chrono::floor<days>(local);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(local - day);

    std::string text;
    appendDigits(text, static_cast<int>(date.year()), 4);
    text += '-';
    appendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    appendDigits(text, static_cast<unsigned>(date.day()), 2);
    text += 'T';
    appendDigits(text, time.hours().count(), 2);
    text += ':';
    appendDigits(text, time.minutes().count(), 2);
    text += ':';
    appendDigits(text, time.seconds().count(), 2);
    if (offset == offset.zero()) {
        text += 'Z';
        return text;
    }
    text += offset < offset.zero() ? '-' : '+';
    // hh_mm_ss keeps the sign apart, so -5400 seconds, or -90 minutes, gives 1 and 30: -01:30.
    const std::chrono::hh_mm_ss distance(offset);
    appendDigits(text, distance.hours().count(), 2);
    text += ':';
    appendDigits(text, distance.minutes().count(), 2);
    return text;
}

}  // namespace tessaril
