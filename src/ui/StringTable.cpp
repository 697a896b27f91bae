#include "ui/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/Resources.h"

namespace tessaril::StringTable {
namespace {

// 102 and 103 are kept for the resources' sake; the warnings take their texts
// from the commands that show them.
constexpr std::array<std::pair<int, std::string_view>, 3> kStrings{{
    {IDS_ABOUT_ENTRY, "&About Tessaril..."},
    {102, "Failed to open file for writing."},
    {103, "Open failed"},
}};

}  // namespace

std::string_view load(int id) {
    const auto found = std::find_if(kStrings.begin(), kStrings.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    return found == kStrings.end() ? std::string_view() : found->second;
}

}  // namespace tessaril::StringTable
