/*
 * Makes the time and the random id of a feed entry; the time is local, written with its offset
 * from UTC, and the id is a UUID as a URN.
 */
#include "platform/FeedStamps.h"

#include <uuid/uuid.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include "feed/FeedTime.h"

namespace tessaril {

FeedStamp stampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "Cannot read the clock");
    }
    uuid_t uuid;
    uuid_generate_random(uuid);
    // A UUID is written as 36 characters, and the last byte is for the terminating null.
    char text[37];
    uuid_unparse_lower(uuid, text);
    return {rfc3339Time(now, static_cast<int>(local.tm_gmtoff)), std::string("urn:uuid:") + text};
}

}  // namespace tessaril
