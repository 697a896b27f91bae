#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// The language of a new page (its <html lang>), from the user's locale.
namespace LanguageTag {

// The BCP 47 tag for a POSIX locale name, language[_territory][.codeset]
// [@modifier]: "de_DE.UTF-8" gives "de-DE", "sr_RS@latin" "sr-Latn-RS",
// "ca_ES.UTF-8@valencia" "ca-ES-valencia". "C", "POSIX", an empty name and
// any other name that names no language give "en".
[[nodiscard]] std::string ofLocale(std::string_view locale);

// The tag for the language that a Linux program takes for its messages:
// LC_ALL, else LC_MESSAGES, else LANG, the first that is set and not empty.
[[nodiscard]] std::string ofUser();

}  // namespace LanguageTag
}  // namespace tessaril
