// The language of a new page from the user's locale: each form of a locale
// name, and the variables in the order a Linux program reads them.
#include "app/common/LanguageTag.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

// One row: a locale name as the system writes it and the tag expected for it. The name labels the
// row in the test's own name.
struct LocaleCase {
    const char* name;
    std::string locale;
    std::string tag;
};

class Locales : public testing::TestWithParam<LocaleCase> {};

// The locale is passed in as a string, so this test sets no variable; the choice between variables
// is left to the Environments suite below.
TEST_P(Locales, giveTheLanguageTagOfThePage) {
    EXPECT_EQ(LanguageTag::ofLocale(GetParam().locale), GetParam().tag);
}

// The parts come out as language, script, territory, variant. sr_RS.UTF-8@latin loses its codeset,
// and latin becomes Latn between sr and RS; valencia goes last instead, and euro leaves nothing
// behind. A territory of the wrong form is dropped and the language kept, so de_Germany gives de,
// while a wrong language, as in d3_DE, makes the whole answer en.
INSTANTIATE_TEST_SUITE_P(
    LanguageTag, Locales,
    testing::Values(LocaleCase{"languageAndTerritory", "de_DE.UTF-8", "de-DE"},
                    LocaleCase{"withoutCodeset", "en_GB", "en-GB"},
                    LocaleCase{"otherCodeset", "fr_CA.ISO-8859-1", "fr-CA"},
                    LocaleCase{"languageAlone", "fi", "fi"},
                    LocaleCase{"threeLetterLanguage", "ast_ES.UTF-8", "ast-ES"},
                    LocaleCase{"caseMended", "PT_br.utf8", "pt-BR"},
                    LocaleCase{"numericRegion", "es_419.UTF-8", "es-419"},
                    LocaleCase{"currencyModifier", "de_AT.UTF-8@euro", "de-AT"},
                    LocaleCase{"scriptModifier", "sr_RS.UTF-8@latin", "sr-Latn-RS"},
                    LocaleCase{"cyrillicModifier", "uz_UZ@cyrillic", "uz-Cyrl-UZ"},
                    LocaleCase{"variantModifier", "ca_ES.UTF-8@valencia", "ca-ES-valencia"},
                    LocaleCase{"badTerritoryLeftOut", "de_Germany", "de"},
                    LocaleCase{"c", "C", "en"}, LocaleCase{"cUtf8", "C.UTF-8", "en"},
                    LocaleCase{"posix", "POSIX", "en"}, LocaleCase{"empty", "", "en"},
                    LocaleCase{"aPath", "/usr/lib/locale/x", "en"},
                    LocaleCase{"notALanguage", "d3_DE", "en"}),
    test::caseName);

// LC_ALL, LC_MESSAGES and LANG as the test sets them; none set where nothing.
struct EnvironmentCase {
    const char* name;
    // Unset and set to the empty string are different inputs, hence the optional; the row
    // emptyAsUnset checks that empty values are passed over too.
    std::optional<std::string> all;
    std::optional<std::string> messages;
    std::optional<std::string> lang;
    std::string tag;
};

class Environments : public testing::TestWithParam<EnvironmentCase> {};

void set(const char* variable, const std::optional<std::string>& value) {
    // The last argument 1 lets setenv overwrite, else a value from the shell or from an earlier
    // row would stay in place.
    if (value) {
        ::setenv(variable, value->c_str(), 1);
    } else {
        ::unsetenv(variable);
    }
}

TEST_P(Environments, giveTheLanguageOfTheUsersMessages) {
    set("LC_ALL", GetParam().all);
    set("LC_MESSAGES", GetParam().messages);
    set("LANG", GetParam().lang);
    ::setenv("LC_CTYPE", "ja_JP.UTF-8", 1);  // the language of no message
    EXPECT_EQ(LanguageTag::ofUser(), GetParam().tag);
}

// C and POSIX count as an answer, not as unset: with LC_ALL at C the tag is en, although
// LC_MESSAGES says fr_FR.
INSTANTIATE_TEST_SUITE_P(
    LanguageTag, Environments,
    testing::Values(
        EnvironmentCase{"noneSet", std::nullopt, std::nullopt, std::nullopt, "en"},
        EnvironmentCase{"langAlone", std::nullopt, std::nullopt, "de_DE.UTF-8", "de-DE"},
        EnvironmentCase{"messagesBeforeLang", std::nullopt, "fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR"},
        EnvironmentCase{"allBeforeTheRest", "nl_NL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "nl-NL"},
        EnvironmentCase{"emptyAsUnset", "", "", "sv_SE.UTF-8", "sv-SE"},
        EnvironmentCase{"cLocaleAll", "C", "fr_FR.UTF-8", "de_DE.UTF-8", "en"},
        EnvironmentCase{"posixLang", std::nullopt, std::nullopt, "POSIX", "en"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
