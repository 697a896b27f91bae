#include "app/common/OutcomeMessage.h"

#include <cstddef>

namespace tessaril {
namespace {

constexpr std::string_view kOpenFailedText = "Failed to open output file for writing.";
constexpr std::string_view kBusyReason = "it is in use by another copy of Tessaril";
constexpr std::string_view kInUseText = "The document is in use by another copy of Tessaril.";

constexpr std::string_view kRefusedTitle = "Add refused";
constexpr std::string_view kRefusedText = "The document is not one an Add can keep whole.";

// The page's change stands when its feed cannot follow; the next Add writes
// the feed anew.
constexpr std::string_view kFeedNotUpdatedTitle = "Feed not updated";
constexpr std::string_view kFeedNotUpdatedAfterAddText =
    "The brief was added to the page, but not to its feed.";
constexpr std::string_view kFeedNotUpdatedAfterUndoText =
    "The brief was taken off the page, but not out of its feed.";
constexpr std::string_view kFeedStartedTitle = "Feed started";
constexpr std::string_view kFeedStartedText =
    "Each brief added from now on goes into the feed beside the page, and feed readers find it "
    "from the page.";
constexpr std::string_view kFeedExistsReason = "a file of that name is there already";
constexpr std::string_view kPageRefusedText = "A new page is started only where no file is.";

constexpr std::string_view kNothingToUndoTitle = "Nothing to undo";
constexpr std::string_view kUndoRefusedTitle = "Undo refused";
constexpr std::string_view kBriefNotWrittenText =
    "The brief could not be written, so nothing was undone.";

OutcomeMessage warning(std::string_view title, std::string_view text,
                       std::string_view detail = {}) {
    return {OutcomeMessage::Severity::Warning, std::string(title), std::string(text),
            std::string(detail)};
}

std::optional<OutcomeMessage> doneMessage(Operation operation, const Outcome& outcome) {
    // The new page shows as the document.
    if (operation == Operation::NewPage) {
        return std::nullopt;
    }
    if (operation == Operation::StartFeed) {
        return OutcomeMessage{OutcomeMessage::Severity::Information, std::string(kFeedStartedTitle),
                              std::string(kFeedStartedText), outcome.feedPath};
    }
    if (outcome.feedProblem.empty()) {
        return std::nullopt;
    }
    return warning(
        kFeedNotUpdatedTitle,
        operation == Operation::Add ? kFeedNotUpdatedAfterAddText : kFeedNotUpdatedAfterUndoText,
        outcome.feedProblem);
}

// Start Feed and New Page name themselves in each of their failures.
std::string_view openFailedTitle(Operation operation) {
    switch (operation) {
        case Operation::StartFeed:
            return Wording::kFeedNotStartedTitle;
        case Operation::NewPage:
            return Wording::kPageNotStartedTitle;
        case Operation::Add:
        case Operation::Undo:
            break;
    }
    return Wording::kOpenFailedTitle;
}

OutcomeMessage refusedMessage(Operation operation, const Outcome& outcome,
                              const std::string& document) {
    // An Undo's reason names the document and says what it found there.
    if (operation == Operation::Undo) {
        return warning(kUndoRefusedTitle, outcome.reason);
    }
    if (operation == Operation::NewPage) {
        return warning(Wording::kPageNotStartedTitle, kPageRefusedText,
                       aboutFile(document, outcome.reason));
    }
    return warning(operation == Operation::Add ? kRefusedTitle : Wording::kFeedNotStartedTitle,
                   kRefusedText, aboutFile(document, outcome.reason));
}

// The window has waited for the other copy, and says so first, naming the
// document; tessaril-add says what failed, with the reason after it.
OutcomeMessage busyMessage(Operation operation, const std::string& document, FrontEnd frontEnd) {
    if (frontEnd == FrontEnd::Window) {
        return warning(openFailedTitle(operation), kInUseText, document);
    }
    return warning(openFailedTitle(operation), kOpenFailedText,
                   aboutFile(document, std::string(kBusyReason)));
}

// The reason names the file and says what failed and why.
OutcomeMessage writeFailedMessage(Operation operation, const Outcome& outcome, FrontEnd frontEnd) {
    if (operation == Operation::Undo) {
        return warning(Wording::kUndoFailedTitle, outcome.reason);
    }
    if (operation == Operation::StartFeed || operation == Operation::NewPage) {
        return warning(openFailedTitle(operation), outcome.reason);
    }
    if (frontEnd == FrontEnd::Window) {
        return warning(Wording::kSaveFailedTitle, Wording::kSaveFailedText, outcome.reason);
    }
    return warning(Wording::kSaveFailedTitle, outcome.reason);
}

// Whether `path` stands in `reason` as a path, as a system error puts it:
// "Cannot open PATH: why" or "PATH: why", so after the start or a space and
// before ':', a space or the end. Not inside a word ("d" in "folder") nor as
// part of a longer path.
bool namesPath(std::string_view reason, std::string_view path) {
    for (std::size_t at = reason.find(path); at != std::string_view::npos;
         at = reason.find(path, at + 1)) {
        const std::size_t end = at + path.size();
        const bool startsAlone = at == 0 || reason[at - 1] == ' ';
        const bool endsAlone = end == reason.size() || reason[end] == ':' || reason[end] == ' ';
        if (startsAlone && endsAlone) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<OutcomeMessage> outcomeMessage(Operation operation, const Outcome& outcome,
                                             const std::string& document, FrontEnd frontEnd) {
    switch (outcome.kind) {
        case Outcome::Kind::Done:
            return doneMessage(operation, outcome);
        case Outcome::Kind::NothingToUndo:
            return warning(kNothingToUndoTitle, outcome.reason);
        case Outcome::Kind::AlreadyStarted:
            return warning(Wording::kFeedNotStartedTitle,
                           aboutFile(outcome.feedPath, std::string(kFeedExistsReason)));
        case Outcome::Kind::Refused:
            return refusedMessage(operation, outcome, document);
        case Outcome::Kind::Busy:
            return busyMessage(operation, document, frontEnd);
        case Outcome::Kind::OpenFailed:
            return warning(openFailedTitle(operation), kOpenFailedText,
                           aboutFile(document, outcome.reason));
        case Outcome::Kind::WriteFailed:
            return writeFailedMessage(operation, outcome, frontEnd);
        case Outcome::Kind::HandOverFailed:
            return warning(Wording::kUndoFailedTitle, kBriefNotWrittenText, outcome.reason);
    }
    return std::nullopt;
}

std::string aboutFile(const std::string& path, const std::string& reason) {
    if (!path.empty() && namesPath(reason, path)) {
        return reason;
    }
    return path + ": " + reason;
}

}  // namespace tessaril
