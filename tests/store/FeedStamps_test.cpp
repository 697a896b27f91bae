#include "store/FeedStamps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>
#include <string>

namespace tessaril {
namespace {

TEST(FeedStamps, giveADifferentRandomUuidEachTime) {
    const std::regex version4(
        "urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (int stamp = 0; stamp < 100; ++stamp) {
        const std::string id = stampNow().id;
        EXPECT_TRUE(std::regex_match(id, version4)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

// The seconds of the clock as it reads now, not as its last tick left them.
std::time_t secondsNow() {
    timespec now{};
    EXPECT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
    return now.tv_sec;
}

// What a second's time looks like written at UTC.
std::string utcTime(std::time_t seconds) {
    std::tm utc{};
    EXPECT_NE(::gmtime_r(&seconds, &utc), nullptr);
    char written[32];
    EXPECT_GT(std::strftime(written, sizeof written, "%Y-%m-%dT%H:%M:%SZ", &utc), 0u);
    return written;
}

struct Zone {
    const char* name;
    const char* timeZone;
    const char* offset;  // how each time ends
};

void PrintTo(const Zone& row, std::ostream* out) {
    *out << row.name;
}

class FeedStampZones : public testing::TestWithParam<Zone> {
protected:
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }
};

// The time is now, written at the offset of the zone that TZ names.
TEST_P(FeedStampZones, giveTheTimeNowAtTheLocalOffset) {
    ASSERT_EQ(::setenv("TZ", GetParam().timeZone, 1), 0);
    ::tzset();
    const std::time_t before = secondsNow();
    const std::string time = stampNow().time;
    const std::time_t after = secondsNow();

    EXPECT_TRUE(time.ends_with(GetParam().offset)) << time;
    std::tm local{};
    ASSERT_NE(::localtime_r(&before, &local), nullptr);
    char earliest[32];
    ASSERT_GT(std::strftime(earliest, sizeof earliest, "%Y-%m-%dT%H:%M:%S", &local), 0u);
    ASSERT_NE(::localtime_r(&after, &local), nullptr);
    char latest[32];
    ASSERT_GT(std::strftime(latest, sizeof latest, "%Y-%m-%dT%H:%M:%S", &local), 0u);
    const std::string written = time.substr(0, 19);
    EXPECT_TRUE(written == earliest || written == latest) << time;
}

// Right after a second begins, the time is that second's, not the one before:
// an Add is never dated before it was made.
TEST(FeedStamps, giveTheSecondThatHasJustBegun) {
    ASSERT_EQ(::setenv("TZ", "UTC", 1), 0);
    ::tzset();
    for (int second = 0; second < 3; ++second) {
        timespec now{};
        ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
        constexpr long kSecond = 1'000'000'000;
        const long wait = kSecond - now.tv_nsec + 200'000;
        const timespec untilJustAfter{wait / kSecond, wait % kSecond};
        ::nanosleep(&untilJustAfter, nullptr);
        const std::time_t before = secondsNow();
        const std::string time = stampNow().time;
        const std::time_t after = secondsNow();
        EXPECT_TRUE(time == utcTime(before) || time == utcTime(after)) << time;
    }
    ::unsetenv("TZ");
    ::tzset();
}

INSTANTIATE_TEST_SUITE_P(Zones, FeedStampZones,
                         testing::Values(Zone{"utc", "UTC", "Z"},
                                         Zone{"tokyo", "Asia/Tokyo", "+09:00"},
                                         Zone{"kolkata", "Asia/Kolkata", "+05:30"}),
                         [](const testing::TestParamInfo<Zone>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace tessaril
