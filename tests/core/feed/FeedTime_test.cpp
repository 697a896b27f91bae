/*
 * Tests rfc3339Time, which writes a count of seconds since 1970, shifted by an offset from UTC, as
 * an RFC 3339 date and time. Each row gives an instant, an offset and the exact text. Several
 * instants lie close to the end of a day, month or year, so that the offset carries the date
 * across it. Other rows go past the offsets and years that the text can show.
 */
#include "core/feed/FeedTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct TimeCase {
    const char* name;
    std::int64_t secondsSinceEpoch;
    // Positive is east of Greenwich. It may hold odd seconds, although the text shows whole
    // minutes only.
    int utcOffsetSeconds;
    std::string text;
};

void PrintTo(const TimeCase& row, std::ostream* out) {
    *out << row.name;
}

constexpr int kHour = 3600;
constexpr int kMinute = 60;
constexpr std::int64_t kDay = std::int64_t{24} * kHour;
constexpr std::int64_t kWinterMorning = 1798020309;      // 2026-12-23T10:05:09Z
constexpr std::int64_t kLeapDayEnd = 1835481599;         // 2028-02-29T23:59:59Z
constexpr std::int64_t kYearsLastHalfHour = 1798759800;  // 2026-12-31T23:30:00Z
constexpr std::int64_t kNewYearsNight = 1798768800;      // 2027-01-01T02:00:00Z
// Together with kLastSecondOf9999 this bounds the instants whose UTC year has four digits, from
// 0000 to 9999.
constexpr std::int64_t kYearZero = -62167219200;         // 0000-01-01T00:00:00Z
constexpr std::int64_t kLastSecondOf9999 = 253402300799;

class Rfc3339Time : public testing::TestWithParam<TimeCase> {};

TEST_P(Rfc3339Time, writesTheInstantAtTheOffset) {
    EXPECT_EQ(rfc3339Time(GetParam().secondsSinceEpoch, GetParam().utcOffsetSeconds),
              GetParam().text);
}

// An offset of 3659 seconds is cut to 3600 before it is applied, so the clock reads 11:05:09 and
// not 11:06:08. Going west, -1859 becomes -1800, written -00:30, where rounding down would give
// -00:31. An offset of -59 is cut to zero and one of 24 hours is not used, so both give Z. The
// year limits hold the local time: year zero seen an hour west would fall in the year before, so
// it stays at midnight and keeps its -01:00.
INSTANTIATE_TEST_SUITE_P(
    Times, Rfc3339Time,
    testing::Values(
        TimeCase{"epochAtUtc", 0, 0, "1970-01-01T00:00:00Z"},
        TimeCase{"everyFieldPadded", 981173106, 0, "2001-02-03T04:05:06Z"},
        TimeCase{"utc", kWinterMorning, 0, "2026-12-23T10:05:09Z"},
        TimeCase{"tokyo", kWinterMorning, 9 * kHour, "2026-12-23T19:05:09+09:00"},
        TimeCase{"newfoundland", kWinterMorning, -(3 * kHour + 30 * kMinute),
                 "2026-12-23T06:35:09-03:30"},
        TimeCase{"nepal", kWinterMorning, 5 * kHour + 45 * kMinute, "2026-12-23T15:50:09+05:45"},
        TimeCase{"farthestEast", kWinterMorning, 14 * kHour, "2026-12-24T00:05:09+14:00"},
        TimeCase{"farthestWest", kWinterMorning, -12 * kHour, "2026-12-22T22:05:09-12:00"},
        TimeCase{"leapDay", kLeapDayEnd, 0, "2028-02-29T23:59:59Z"},
        TimeCase{"leapDayIntoMarch", kLeapDayEnd, kHour, "2028-03-01T00:59:59+01:00"},
        TimeCase{"intoLeapDay", kLeapDayEnd - kDay + 1, -kHour, "2028-02-28T23:00:00-01:00"},
        TimeCase{"newYearEast", kYearsLastHalfHour, kHour, "2027-01-01T00:30:00+01:00"},
        TimeCase{"oldYearWest", kNewYearsNight, -5 * kHour, "2026-12-31T21:00:00-05:00"},
        TimeCase{"beforeTheEpoch", -1, 0, "1969-12-31T23:59:59Z"},
        TimeCase{"offsetSecondsCutTowardZeroEast", kWinterMorning, kHour + 59,
                 "2026-12-23T11:05:09+01:00"},
        TimeCase{"offsetSecondsCutTowardZeroWest", kWinterMorning, -(30 * kMinute + 59),
                 "2026-12-23T09:35:09-00:30"},
        TimeCase{"offsetUnderAMinuteIsUtc", kWinterMorning, -59, "2026-12-23T10:05:09Z"},
        TimeCase{"offsetOfADayIsUtc", kWinterMorning, 24 * kHour, "2026-12-23T10:05:09Z"},
        TimeCase{"firstSecondOfYearZero", kYearZero, 0, "0000-01-01T00:00:00Z"},
        TimeCase{"beforeYearZeroHeldAtIt", kYearZero - 1, 0, "0000-01-01T00:00:00Z"},
        TimeCase{"beforeYearZeroWestHeldAtIt", kYearZero, -kHour, "0000-01-01T00:00:00-01:00"},
        TimeCase{"lastSecondOf9999", kLastSecondOf9999, 0, "9999-12-31T23:59:59Z"},
        TimeCase{"after9999HeldAtIt", kLastSecondOf9999 + kHour, kHour,
                 "9999-12-31T23:59:59+01:00"},
        TimeCase{"farPastHeldAtYearZero", INT64_MIN, 0, "0000-01-01T00:00:00Z"},
        TimeCase{"farFutureHeldAt9999", INT64_MAX, 0, "9999-12-31T23:59:59Z"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
