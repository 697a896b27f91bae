#include "app/gui/SharedWording.h"

#include <QCoreApplication>
#include <array>

#include "app/gui/FieldText.h"

namespace tessaril {
namespace {

// Each fixed text of Wording and of the outcome messages (OutcomeMessage.h
// and .cpp), word for word, for the translators; a text that is missing here
// shows in English, which BriefsWindowTranslations_test finds. The reasons
// that app/common joins to a path ("a file of that name is there already")
// are told with the path and stay as they are.
constexpr std::array kFixedTexts{
    QT_TRANSLATE_NOOP("tessaril::Wording", "Caught you!"),
    QT_TRANSLATE_NOOP(
        "tessaril::Wording",
        "Vattro, Vattro, Vattro. I have finally caught you red handed. You know, you are the "
        "reason "
        "why developing software is so hard - because people are always trying to make it mess up. "
        "Well, so much for this loophole, but I'm sure that to stop you I'll need an electronic "
        "dictionary and word filter, things that will take far too long to implement just to stop "
        "one person from breaking the system. Well, good luck next year at college - maybe you "
        "could be a beta tester or something!\n - Plenn"),
    QT_TRANSLATE_NOOP("tessaril::Wording",
                      "The headline, byline and story were all empty, so nothing was added."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Open failed"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Failed to open .ini file for reading."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Save failed"),
    QT_TRANSLATE_NOOP("tessaril::Wording",
                      "Failed to write the output file. It keeps what it held before the Add."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Undo failed"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Feed not started"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Page not started"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "A new page is started only where no file is."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Failed to open output file for writing."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "The document is in use by another copy of Tessaril."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Add refused"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "The document is not one an Add can keep whole."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Feed not updated"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "The brief was added to the page, but not to its feed."),
    QT_TRANSLATE_NOOP("tessaril::Wording",
                      "The brief was taken off the page, but not out of its feed."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Feed started"),
    QT_TRANSLATE_NOOP(
        "tessaril::Wording",
        "Each brief added from now on goes into the feed beside the page, and feed readers find it "
        "from the page."),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Nothing to undo"),
    QT_TRANSLATE_NOOP("tessaril::Wording", "Undo refused"),
    QT_TRANSLATE_NOOP("tessaril::Wording",
                      "The brief could not be written, so nothing was undone."),
};

}  // namespace

QString shownWording(std::string_view text) {
    for (const char* fixed : kFixedTexts) {
        if (text == fixed) {
            return QCoreApplication::translate("tessaril::Wording", fixed);
        }
    }
    return FieldText::toWidget(text);
}

}  // namespace tessaril
