/*
 * Checks which dictionary SpellDictionary picks for a user's locale. Each row of the table fills
 * two temporary folders with tiny dictionaries and describes an environment; forLanguage gets both
 * as arguments, so neither the locale of the test run nor the dictionaries installed on the
 * machine play a part. The rows together fix the order of preference among variables, regions,
 * folders and the English fallback. A separate test looks at the first of the real folders.
 */
#include "app/gui/SpellDictionary.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

struct Choice {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> first;   // dictionaries in the first folder
    std::vector<std::string> second;  // in the second
    std::string chosen;               // "FOLDER/NAME", "" for none
};

void PrintTo(const Choice& row, std::ostream* out) {
    *out << row.name;
}

class SpellDictionaryChosen : public testing::TestWithParam<Choice> {
public:
    test::TemporaryFolder folder;

    // Makes the folder and both files of each named dictionary, then returns the folder's path.
    // The mkdir check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    std::string installed(const std::string& name, const std::vector<std::string>& names) {
        std::string path = folder.file(name);
        EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
        for (const std::string& dictionary : names) {
            // Appends to a copy, so path still names the folder for the next dictionary and for
            // the return.
            const std::string named = std::string(path).append("/").append(dictionary);
            test::writeBytes(named + ".dic", "1\nword\n");
            test::writeBytes(named + ".aff", "SET UTF-8\n");
        }
        return path;
    }
};

TEST_P(SpellDictionaryChosen, isTheUsersLanguageElseEnglish) {
    // A braced list is evaluated from left to right, and its order is the order in which the
    // folders are handed to forLanguage.
    const std::vector<std::string> folders{installed("first", GetParam().first),
                                           installed("second", GetParam().second)};
    // Half a dictionary is none.
    test::writeBytes(folders[0] + "/xx_XX.dic", "1\nword\n");
    const auto& environment = GetParam().environment;
    // Answers as getenv does: null for a variable that is not set, and an empty string for one set
    // to nothing. The pointer leads into the row's own map, which outlives the call.
    const auto lookup = [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    const std::optional<SpellDictionary> chosen = SpellDictionary::forLanguage(lookup, folders);
    if (GetParam().chosen.empty()) {
        // The message is evaluated only if the check fails, which is when there is a dictionary to
        // name.
        EXPECT_FALSE(chosen.has_value()) << chosen->wordFile;
        return;
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->wordFile, folder.file(GetParam().chosen + ".dic"));
    EXPECT_EQ(chosen->affixFile, folder.file(GetParam().chosen + ".aff"));
}

// Rows worth knowing before a change: nl_NL in the second folder wins over en_US in the first, so
// language counts before folder order. For de_CH, which has no dictionary, de_AT is expected
// though de_DE is there too. Under the C locale en_US is taken even with en_GB present, and en_GB
// serves when it is the only English one. A Finnish user with nothing but de_DE gets none.
INSTANTIATE_TEST_SUITE_P(
    Locales, SpellDictionaryChosen,
    testing::Values(
        Choice{"languageAndRegion",
               {{"LANG", "de_DE.UTF-8"}},
               {"de_AT", "de_DE", "en_US"},
               {},
               "first/de_DE"},
        Choice{"anotherRegion",
               {{"LANG", "de_CH.UTF-8"}},
               {"de_AT", "de_DE", "en_US"},
               {},
               "first/de_AT"},
        Choice{"languageAlone", {{"LANG", "fr_FR.UTF-8"}}, {"en_US", "fr"}, {}, "first/fr"},
        Choice{
            "modifierDropped", {{"LANG", "ca_ES@valencia"}}, {"ca_ES", "en_US"}, {}, "first/ca_ES"},
        Choice{"lcAllFirst",
               {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}},
               {"de_DE", "fr_FR", "it_IT"},
               {},
               "first/fr_FR"},
        Choice{"lcMessagesBeforeLang",
               {{"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}},
               {"de_DE", "it_IT"},
               {},
               "first/de_DE"},
        Choice{"emptyVariablesPassedOver",
               {{"LC_ALL", ""}, {"LANG", "it_IT.UTF-8"}},
               {"de_DE", "it_IT"},
               {},
               "first/it_IT"},
        Choice{
            "inTheSecondFolder", {{"LANG", "nl_NL.UTF-8"}}, {"en_US"}, {"nl_NL"}, "second/nl_NL"},
        Choice{"englishWhenTheLanguageHasNone",
               {{"LANG", "fi_FI.UTF-8"}},
               {"de_DE", "en_US"},
               {},
               "first/en_US"},
        Choice{"englishForTheCLocale",
               {{"LANG", "C.UTF-8"}},
               {"de_DE", "en_GB", "en_US"},
               {},
               "first/en_US"},
        Choice{"englishWithoutALocale", {}, {"de_DE", "en_US"}, {}, "first/en_US"},
        Choice{"anyEnglishWithoutEnUs", {{"LANG", "POSIX"}}, {"de_DE", "en_GB"}, {}, "first/en_GB"},
        Choice{"noneOfTheLanguageNorEnglish", {{"LANG", "fi_FI.UTF-8"}}, {"de_DE"}, {}, ""},
        Choice{"noneAtAll", {{"LANG", "en_US.UTF-8"}}, {}, {}, ""}),
    test::caseName);

TEST(SpellDictionary, isLookedForWhereDebianInstallsThem) {
    const std::vector<std::string> folders = SpellDictionary::installedFolders();
    // front() on an empty vector is undefined, so the test has to stop here if there are no
    // folders. Folders after the first are left open.
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), "/usr/share/hunspell");
}

}  // namespace
}  // namespace tessaril
