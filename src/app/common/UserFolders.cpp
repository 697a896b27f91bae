/*
 * Works out base folders from the environment afresh at each call, falling back to the home
 * folder, and puts the program's own folder below them.
 */
#include "app/common/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tessaril {
namespace {

std::string withoutTrailingSlashes(std::string folder) {
    // "/home/ann//" becomes "/home/ann", and "/" becomes "", so appending "/tessaril" never
    // doubles the slash.
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    // Without a password entry the root stands in, so the result is still absolute.
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/";
}

}  // namespace

std::string userFolder(const char* variable, std::string_view underHome) {
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/') {
        return withoutTrailingSlashes(value);
    }
    return withoutTrailingSlashes(homeFolder()) + "/" + std::string(underHome);
}

std::string stateFolder() {
    return userFolder("XDG_STATE_HOME", ".local/state") + "/tessaril";
}

std::string dataFolder() {
    return userFolder("XDG_DATA_HOME", ".local/share") + "/tessaril";
}

}  // namespace tessaril
