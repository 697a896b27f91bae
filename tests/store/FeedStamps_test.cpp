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
    const std::time_t before = std::time(nullptr);
    const std::string time = stampNow().time;
    const std::time_t after = std::time(nullptr);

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

INSTANTIATE_TEST_SUITE_P(Zones, FeedStampZones,
                         testing::Values(Zone{"utc", "UTC", "Z"},
                                         Zone{"tokyo", "Asia/Tokyo", "+09:00"},
                                         Zone{"kolkata", "Asia/Kolkata", "+05:30"}),
                         [](const testing::TestParamInfo<Zone>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace tessaril
