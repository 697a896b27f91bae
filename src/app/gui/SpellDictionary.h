#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessaril {

// A Hunspell dictionary: its affix file and its word file.
struct SpellDictionary {
    std::string affixFile;  // NAME.aff
    std::string wordFile;   // NAME.dic

    // Looks up an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // Where Debian installs Hunspell dictionaries.
    [[nodiscard]] static std::vector<std::string> installedFolders();

    // The dictionary for the user's language, from the locale (LC_ALL, else
    // LC_MESSAGES, else LANG: "de_AT.UTF-8" is de_AT), in the first of
    // `folders` that has one: the language and region, else another region of
    // the language, else English (en_US, else any). Nothing when none is there.
    [[nodiscard]] static std::optional<SpellDictionary> forLanguage(
        const Environment& environment, const std::vector<std::string>& folders);
};

}  // namespace tessaril
