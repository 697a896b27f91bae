// The window in the user's language: run in German, in French and in the C
// locale, where every text is the English one byte for byte. The
// translations are those the build made, installed as the program installs
// them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <set>
#include <vector>

#include "BriefsWindowFixture.h"
#include "FormLayout.h"
#include "app/common/OutcomeMessage.h"
#include "app/gui/AboutBox.h"
#include "app/gui/SharedWording.h"
#include "app/gui/Translations.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// One text as each language has it.
struct Text {
    const char* english;
    const char* german;
    const char* french;
};

enum class Language { English, German, French };

// Asks the default locale at each call. Whatever is neither German nor French counts as English,
// the C locale included.
Language usersLanguage() {
    switch (QLocale().language()) {
        case QLocale::German:
            return Language::German;
        case QLocale::French:
            return Language::French;
        default:
            return Language::English;
    }
}

QString inTheUsersLanguage(const Text& text) {
    switch (usersLanguage()) {
        case Language::German:
            return QString::fromUtf8(text.german);
        case Language::French:
            return QString::fromUtf8(text.french);
        // English leaves the switch for the return below. With no default label, compilers can
        // warn when a language is added but not handled here.
        case Language::English:
            break;
    }
    return QString::fromUtf8(text.english);
}

// Each test runs in whatever language the process was started in and picks its expected texts with
// inTheUsersLanguage(), so one run covers one language and the three need separate runs.
class BriefsWindowTranslations : public BriefsWindowTest {
public:
    void SetUp() override {
        // The application object outlives each fixture, so the translations are installed once per
        // process, by whichever test comes first, and not again for the next.
        static const bool installed = [] {
            installTranslations(*qApp, QStringLiteral(TESSARIL_TRANSLATIONS));
            return true;
        }();
        ASSERT_TRUE(installed);
    }

    QMenu& windowMenu() { return control<QMenu>("windowMenu"); }
};

// The other tests ask usersLanguage() what to expect, so they would still agree with an English
// window if the locale had not been taken up. This one compares with LANG itself: "de_DE.UTF-8"
// must give German, "C" English.
TEST_F(BriefsWindowTranslations, runsInTheLanguageOfItsLocale) {
    const char* language = std::getenv("LANG");
    // Stops here when LANG is unset, since a std::string must not be built from a null pointer.
    ASSERT_NE(language, nullptr);
    const std::string lang(language);
    EXPECT_EQ(usersLanguage(), lang.starts_with("de")   ? Language::German
                               : lang.starts_with("fr") ? Language::French
                                                        : Language::English)
        << lang;
}

TEST_F(BriefsWindowTranslations, showsTheFormsTextsInTheUsersLanguage) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->windowTitle(), inTheUsersLanguage({"Tessaril", "Tessaril", "Tessaril"}));
    for (const auto& [label, text] :
         {std::pair{"headlineLabel", Text{"&Headline:", "&Schlagzeile:", "&Titre\u00a0:"}},
          std::pair{"bylineLabel", Text{"&Byline:", "&Autorenzeile:", "&Signature\u00a0:"}},
          std::pair{"storyLabel", Text{"&Story:", "&Text:", "A&rticle\u00a0:"}},
          std::pair{"waitNote",
                    Text{"Waiting for another copy of Tessaril to finish with the document...",
                         "Warte, bis eine andere Tessaril-Instanz mit dem Dokument fertig ist...",
                         "En attente d'une autre instance de Tessaril qui utilise le "
                         "document..."}}}) {
        // this-> is needed because the loop's own label hides the fixture's method of that name.
        EXPECT_EQ(this->label(label).text(), inTheUsersLanguage(text)) << label;
    }
    for (const auto& [name, text] :
         {std::pair{"add", Text{"&Add", "&Hinzuf\u00fcgen", "&Ajouter"}},
          std::pair{"exit", Text{"E&xit", "&Beenden", "&Quitter"}},
          std::pair{"file", Text{"&File...", "&Datei...", "&Fichier..."}}}) {
        EXPECT_EQ(button(name).text(), inTheUsersLanguage(text)) << name;
    }
    auto& menuButton = control<QToolButton>("menuButton");
    EXPECT_EQ(menuButton.text(), inTheUsersLanguage({"Menu", "Men\u00fc", "Menu"}));
    // Asked through the accessibility interface, as a screen reader would, and not read from the
    // widget's property.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&menuButton)->text(QAccessible::Name),
              inTheUsersLanguage({"Menu", "Men\u00fc", "Menu"}));
    EXPECT_EQ(label("path").accessibleName(),
              inTheUsersLanguage({"Document: ", "Dokument: ", "Document\u00a0: "}) +
                  QString::fromStdString(outputPath));
}

TEST_F(BriefsWindowTranslations, showsTheWindowMenuAndTheAboutBoxInTheUsersLanguage) {
    ASSERT_TRUE(showActive(openWindow()));
    // In the menu's order, since entries are compared by index with the actions shown.
    const std::vector<Text> entries{
        {"&New Page...", "&Neue Seite...", "&Nouvelle page..."},
        {"&View Page", "Seite &anzeigen", "&Voir la page"},
        {"&Close", "S&chlie\u00dfen", "&Fermer"},
        {"&Undo Last Add", "Letztes Hinzuf\u00fcgen &r\u00fcckg\u00e4ngig machen",
         "&Annuler le dernier ajout"},
        {"Start &Feed", "&Feed starten", "&D\u00e9marrer le flux"},
        {"&About Tessaril...", "\u00dc&ber Tessaril...", "\u00c0 &propos de Tessaril..."}};
    std::vector<QString> shown;
    for (const QAction* action : windowMenu().actions()) {
        // Separators are actions as well and have no entry in the table.
        if (!action->isSeparator()) {
            shown.push_back(action->text());
        }
    }
    // Fatal, because the loop below indexes shown by the table's size.
    ASSERT_EQ(shown.size(), entries.size());
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        EXPECT_EQ(shown[entry], inTheUsersLanguage(entries[entry]));
    }
    AboutBox about(window.get());
    EXPECT_EQ(about.windowTitle(), inTheUsersLanguage({"About Tessaril", "\u00dcber Tessaril",
                                                       "\u00c0 propos de Tessaril"}));
}

// Alt and a letter goes to one control only, in any language: the form's
// labels and buttons each have a letter of their own, and so do the menu's
// entries.
TEST_F(BriefsWindowTranslations, givesEachControlAndEachMenuEntryAnAltKeyOfItsOwn) {
    ASSERT_TRUE(showActive(openWindow()));
    // One set for labels and buttons together, because they share the form and Alt+letter would be
    // ambiguous between them.
    std::set<QKeySequence> formKeys;
    for (const char* name : {"headlineLabel", "bylineLabel", "storyLabel"}) {
        // The key comes from the letter after the ampersand: "&Headline:" gives Alt+H,
        // "&Schlagzeile:" Alt+S. A text without one gives an empty sequence.
        const QKeySequence key = QKeySequence::mnemonic(label(name).text());
        EXPECT_FALSE(key.isEmpty()) << name;
        // insert() reports false in second when the key is already in the set, so a clash is
        // reported under the name of the later control.
        EXPECT_TRUE(formKeys.insert(key).second) << name;
    }
    for (const char* name : {"add", "exit", "file"}) {
        const QKeySequence key = QKeySequence::mnemonic(button(name).text());
        EXPECT_FALSE(key.isEmpty()) << name;
        EXPECT_TRUE(formKeys.insert(key).second) << name;
    }
    // The menu has a set of its own, since a letter may serve both there and in the form: in
    // English "&File..." and "Start &Feed" are both Alt+F.
    std::set<QKeySequence> menuKeys;
    for (const QAction* action : windowMenu().actions()) {
        if (!action->isSeparator()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
            EXPECT_TRUE(menuKeys.insert(key).second) << action->text().toStdString();
        }
    }
}

TEST_F(BriefsWindowTranslations, cutsNoTextInTheUsersLanguageAtTheFirstOrTheSmallestSize) {
    ASSERT_TRUE(showActive(openWindow()));
    // Shown by hand, so that this long text is measured with the others.
    control<QWidget>("waitNote").show();
    window->showNote(
        QCoreApplication::translate("tessaril::FormDraft", "Restored the text typed last time."));
    EXPECT_EQ(clippedTexts(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
    window->resize(window->minimumSize());
    // Lets the resize and the new layout take effect before the controls are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(clippedTexts(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
}

TEST_F(BriefsWindowTranslations, warnsOfAnEmptyBriefInTheUsersLanguage) {
    ASSERT_TRUE(showActive(openWindow()));
    // Nothing has been typed, so all three fields are empty when Add is pressed.
    QTest::mouseClick(&button("add"), Qt::LeftButton);
    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].title,
              inTheUsersLanguage({"Caught you!", "Erwischt!", "Je t'ai eu\u00a0!"}));
    const QString text = boxes->seen()[0].text;
    // English is compared whole with the shared wording. For German and French the opening words
    // are enough to show which translation came up, and the signature checked below is the same in
    // each language.
    switch (usersLanguage()) {
        case Language::English:
            EXPECT_EQ(text.toStdString(), Wording::kEmptyBriefText);
            break;
        case Language::German:
            EXPECT_TRUE(text.startsWith(QStringLiteral("Vattro, Vattro, Vattro. Jetzt habe ich")));
            break;
        case Language::French:
            EXPECT_TRUE(text.startsWith(QStringLiteral("Vattro, Vattro, Vattro. Je t'ai enfin")));
            break;
    }
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n - Plenn")));
    EXPECT_EQ(boxes->seen()[0].informativeText,
              inTheUsersLanguage(
                  {"The headline, byline and story were all empty, so nothing was added.",
                   "Schlagzeile, Autorenzeile und Text waren alle leer, daher wurde nichts "
                   "hinzugef\u00fcgt.",
                   "Le titre, la signature et l'article \u00e9taient tous vides, donc rien n'a "
                   "\u00e9t\u00e9 ajout\u00e9."}));
}

// Every message that the window can give about an Add, Undo or Start Feed:
// its title and its text, where they are the front ends' own words and not a
// reason the store gave, are in the user's language; in English they are the
// shared words byte for byte.
TEST_F(BriefsWindowTranslations, givesEveryMessageOfAnOperationInTheUsersLanguage) {
    // A marker: a message text equal to it came from the store and is not expected to be
    // translated.
    constexpr std::string_view kReason = "a reason from the store";
    using Kind = Outcome::Kind;
    std::vector<Outcome> outcomes;
    // Each of the eight kinds goes in twice, without and then with a feed problem, which makes 16
    // outcomes.
    for (const Kind kind :
         {Kind::Done, Kind::NothingToUndo, Kind::AlreadyStarted, Kind::Refused, Kind::Busy,
          Kind::OpenFailed, Kind::WriteFailed, Kind::HandOverFailed}) {
        Outcome outcome;
        outcome.kind = kind;
        outcome.reason = kReason;
        outcome.feedPath = "/docs/Briefs.atom";
        outcomes.push_back(outcome);
        outcome.feedProblem = kReason;
        outcomes.push_back(outcome);
    }
    int checked = 0;
    // Three operations with 16 outcomes give 48 combinations, with a title and a text for each one
    // that has a message.
    for (const Operation operation : {Operation::Add, Operation::Undo, Operation::StartFeed}) {
        for (const Outcome& outcome : outcomes) {
            const std::optional<OutcomeMessage> message =
                outcomeMessage(operation, outcome, "/docs/Briefs.htm", FrontEnd::Window);
            // Not each combination has something to say.
            if (!message) {
                continue;
            }
            for (const std::string& words : {message->title, message->text}) {
                // Skips the store's reason and texts with a path filled in. Both paths used here
                // begin with "/docs/", so that one search finds either.
                if (words == kReason || words.find("/docs/") != std::string::npos) {
                    continue;
                }
                ++checked;
                const QString shown = shownWording(words);
                if (usersLanguage() == Language::English) {
                    EXPECT_EQ(shown.toStdString(), words);
                } else {
                    // Shows only that a translation exists, not that its words are right: a
                    // missing one would come back as the English.
                    EXPECT_NE(shown.toStdString(), words) << "not translated: " << words;
                }
            }
        }
    }
    // Keeps the loop from passing with little or nothing compared, should most messages be absent
    // or skipped.
    EXPECT_GT(checked, 30);
    // These shared words are looked up directly, without going through outcomeMessage(), under the
    // same rule: identical in English, different otherwise.
    for (const std::string_view words :
         {Wording::kSettingsReadFailedText, Wording::kOpenFailedTitle, Wording::kSaveFailedText,
          Wording::kSaveFailedTitle, Wording::kUndoFailedTitle, Wording::kFeedNotStartedTitle}) {
        if (usersLanguage() == Language::English) {
            EXPECT_EQ(shownWording(words).toStdString(), words);
        } else {
            EXPECT_NE(shownWording(words).toStdString(), words) << "not translated: " << words;
        }
    }
}

}  // namespace
}  // namespace tessaril::test
