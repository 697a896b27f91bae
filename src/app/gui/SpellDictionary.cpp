/*
 * Finds Hunspell dictionaries on disk and picks one for the user's locale. The locale variables
 * give a language name, each folder is listed for .dic files that have their .aff beside them, and
 * the best name found becomes a pair of paths. Nothing is cached: each lookup reads the folders
 * again.
 */
#include "app/gui/SpellDictionary.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// "de_AT" of "de_AT.UTF-8@euro"; empty for the C locale, which names no
// language.
std::string localeLanguage(const SpellDictionary::Environment& environment) {
    // The first variable that is set and not empty decides, even when it names the C locale:
    // LC_ALL=C with LANG=de_DE gives no language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string name(value);
        name = name.substr(0, name.find_first_of(".@"));
        return name == "C" || name == "POSIX" ? std::string() : name;
    }
    return {};
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return systemCalls().stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The dictionaries in `folder` by name ("de_DE" for de_DE.dic beside
// de_DE.aff), sorted.
std::vector<std::string> dictionariesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::vector<std::string> files;
    if (systemCalls().scandir(folder.c_str(), files) != 0) {
        return names;
    }
    const std::string prefix = folder + "/";
    for (const std::string& file : files) {
        // The length test keeps out a file called just ".dic", whose name would be empty.
        if (file.size() > 4 && file.ends_with(".dic")) {
            std::string name = file.substr(0, file.size() - 4);
            if (isRegularFile(prefix + file) &&
                isRegularFile(std::string(prefix).append(name).append(".aff"))) {
                names.push_back(std::move(name));
            }
        }
    }
    // Sorted so that the choice among several regions does not hang on the order in which the
    // folder lists them.
    std::sort(names.begin(), names.end());
    return names;
}

// The first of `names` that is `language` itself, else one of its regions
// ("de" for "de_DE", "de_DE" for "de_AT").
std::optional<std::string> bestFor(std::string_view language,
                                   const std::vector<std::string>& names) {
    if (language.empty()) {
        return std::nullopt;
    }
    if (std::find(names.begin(), names.end(), language) != names.end()) {
        return std::string(language);
    }
    // Without a "_" the whole name is the base, as find then gives npos.
    const std::string_view base = language.substr(0, language.find('_'));
    for (const std::string& name : names) {
        // The "_" must follow at once, so that "de" does not take a longer language code that
        // begins alike. With de_CH and de_DE there, de_AT gets de_CH, the first in order.
        if (name == base ||
            (name.starts_with(base) && name.size() > base.size() && name[base.size()] == '_')) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> SpellDictionary::installedFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts"};
}

std::optional<SpellDictionary> SpellDictionary::forLanguage(
    const Environment& environment, const std::vector<std::string>& folders) {
    const std::string language = localeLanguage(environment);
    // Language outside, folders inside: a dictionary for the user's language in the last folder
    // still comes before English in the first. An empty language matches nothing and falls through
    // to en_US.
    for (const std::string_view wanted : {std::string_view(language), std::string_view("en_US")}) {
        for (const std::string& folder : folders) {
            if (const std::optional<std::string> name = bestFor(wanted, dictionariesIn(folder))) {
                return SpellDictionary{folder + "/" + *name + ".aff",
                                       folder + "/" + *name + ".dic"};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tessaril
