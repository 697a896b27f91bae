/*
 * Builds the language tag of a page from a POSIX locale name. ofUser picks the first of three
 * environment variables that has a value and hands it to ofLocale, which cuts the name at its
 * separators and joins the parts that pass its checks. A language part that fails gives "en" for
 * the whole name, while an unknown territory or modifier is just left out.
 */
#include "app/common/LanguageTag.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace tessaril::LanguageTag {
namespace {

constexpr std::string_view kNoLanguage = "en";

// Plain ASCII ranges, so the answer does not change with the process's own locale as isalpha's
// can.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True for an empty text, so callers check the size as well.
bool allOf(std::string_view text, bool (*test)(char)) {
    return std::all_of(text.begin(), text.end(), test);
}

// The modifiers that name a script or a variant of the language; any other
// (such as "euro", a currency) says nothing of it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kScripts{{
    {"latin", "Latn"},
    {"cyrillic", "Cyrl"},
    {"devanagari", "Deva"},
    {"arabic", "Arab"},
}};
constexpr std::string_view kVariants[] = {"valencia"};

// Splits `text` at the first `separator`: the part before, and the part
// after (empty when there is none).
std::pair<std::string_view, std::string_view> split(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

std::string ofLocale(std::string_view locale) {
    // Cut from the back: "uz_UZ.UTF-8@cyrillic" loses "cyrillic", then "UTF-8", and leaves "uz"
    // and "UZ".
    const auto [withCodeset, modifier] = split(locale, '@');
    const auto [name, codeset] = split(withCodeset, '.');
    const auto [language, territory] = split(name, '_');
    if (language.size() < 2 || language.size() > 3 || !allOf(language, isLetter)) {
        return std::string(kNoLanguage);
    }
    std::string tag;
    std::transform(language.begin(), language.end(), std::back_inserter(tag), lower);
    // BCP 47 wants script, then region, then variant, so the modifier is looked up twice, before
    // and after the territory: "uz" grows to "uz-Cyrl", then "uz-Cyrl-UZ".
    for (const auto& [modifierName, script] : kScripts) {
        if (modifier == modifierName) {
            tag.append("-").append(script);
        }
    }
    if (territory.size() == 2 && allOf(territory, isLetter)) {
        tag.push_back('-');
        std::transform(territory.begin(), territory.end(), std::back_inserter(tag), upper);
    } else if (territory.size() == 3 && allOf(territory, isDigit)) {
        tag.append("-").append(territory);
    }
    for (const std::string_view variant : kVariants) {
        if (modifier == variant) {
            tag.append("-").append(variant);
        }
    }
    return tag;
}

std::string ofUser() {
    // A value of "C" counts as set: LC_ALL=C gives "en" even when LANG names another language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = ::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return ofLocale(value);
        }
    }
    return std::string(kNoLanguage);
}

}  // namespace tessaril::LanguageTag
