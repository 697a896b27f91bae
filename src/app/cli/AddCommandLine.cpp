#include "app/cli/AddCommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "app/cli/StoryLineEnds.h"
#include "app/common/LanguageTag.h"
#include "app/common/OutcomeMessage.h"
#include "app/common/SettingsFile.h"
#include "app/common/StoryFile.h"
#include "core/addBrief.h"
#include "core/startFeed.h"
#include "core/startPage.h"
#include "core/undoLastAdd.h"
#include "posix/FileBytes.h"
#include "posix/OpenFile.h"
#include "store/FileDocumentStore.h"

namespace tessaril {
namespace {

constexpr std::string_view kUsage =
    "Usage: tessaril-add [--document PATH] [--headline TEXT] [--byline TEXT]\n"
    "                    [--story TEXT | --story-file FILE]\n"
    "       tessaril-add --undo [--document PATH]\n"
    "       tessaril-add --start-feed [--document PATH]\n"
    "       tessaril-add --new-page TITLE [--document PATH]\n"
    "       tessaril-add --help | --version\n"
    "\n"
    "Adds one brief to a briefs document, as the Add button of Tessaril does.\n"
    "With --undo, puts the document back as it was before its last Add and\n"
    "prints that Add's headline, byline and story, one per line. With\n"
    "--start-feed, starts an Atom feed beside the document (Briefs.atom beside\n"
    "Briefs.htm) that every later Add and Undo keeps in step with the page.\n"
    "With --new-page, starts a new, empty page titled TITLE where no file is\n"
    "yet, in the language of the locale (LC_ALL, LC_MESSAGES or LANG).\n"
    "\n"
    "  --document PATH    the document; by default the one chosen in Tessaril,\n"
    "                     or Briefs.htm in the working directory when there is\n"
    "                     no settings file yet\n"
    "  --headline TEXT    the headline (one line)\n"
    "  --byline TEXT      the byline (one line)\n"
    "  --story TEXT       the story; each line end is a line break\n"
    "  --story-file FILE  the story from FILE (a regular file of at most 256 MiB),\n"
    "                     or from standard input for -\n"
    "  --undo             undo the last Add to the document (one level)\n"
    "  --start-feed       start the feed beside the document, empty at first\n"
    "  --new-page TITLE   start the document as a new page titled TITLE (one line)\n"
    "\n"
    "Exit status:\n"
    "  0  added, or undone, or the feed or the page started\n"
    "  1  empty brief refused\n"
    "  2  usage error or story unreadable\n"
    "  3  the document could not be opened or written, is in use by another copy,\n"
    "     or the settings file cannot be read\n"
    "  4  refused: the document is not one an Add can keep whole, an Undo finds\n"
    "     nothing to undo or a document that is no longer what the last Add left,\n"
    "     or there is a file at the feed's or the new page's name already\n"
    "The document keeps its old content unless the message says otherwise. A feed\n"
    "that could not be kept in step with the page is told, and does not change\n"
    "the exit status.\n";

struct AddRequest {
    std::optional<std::string> document;
    std::string headline;
    std::string byline;
    std::optional<std::string> story;
    std::optional<std::string> storyFile;
    bool help = false;
    bool version = false;
    bool undo = false;
    bool startFeed = false;
    std::optional<std::string> newPageTitle;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string singleLine(std::string_view option, std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw UsageError(std::string(option) + " must be a single line");
    }
    return std::string(value);
}

AddRequest parse(std::span<const std::string_view> arguments) {
    AddRequest request;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view option = arguments[index];
        std::optional<std::string_view> inlineValue;
        if (const std::size_t equals = option.find('=');
            option.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const auto value = [&]() -> std::string_view {
            if (inlineValue) {
                return *inlineValue;
            }
            if (index + 1 == arguments.size()) {
                throw UsageError(std::string(option) + " needs a value");
            }
            return arguments[++index];
        };
        if (option == "--help" || option == "-h") {
            request.help = true;
        } else if (option == "--undo") {
            request.undo = true;
        } else if (option == "--start-feed") {
            request.startFeed = true;
        } else if (option == "--version") {
            request.version = true;
        } else if (option == "--document") {
            request.document = std::string(value());
        } else if (option == "--headline") {
            request.headline = singleLine(option, value());
        } else if (option == "--byline") {
            request.byline = singleLine(option, value());
        } else if (option == "--story") {
            request.story = std::string(value());
        } else if (option == "--story-file") {
            request.storyFile = std::string(value());
        } else if (option == "--new-page") {
            request.newPageTitle = singleLine(option, value());
        } else {
            throw UsageError("unknown argument " + std::string(option));
        }
    }
    if (request.story && request.storyFile) {
        throw UsageError("give --story or --story-file, not both");
    }
    const bool briefGiven =
        !request.headline.empty() || !request.byline.empty() || request.story || request.storyFile;
    if (request.undo && request.startFeed) {
        throw UsageError("give --undo or --start-feed, not both");
    }
    if (request.undo && briefGiven) {
        throw UsageError("--undo takes no brief");
    }
    if (request.startFeed && briefGiven) {
        throw UsageError("--start-feed takes no brief");
    }
    if (request.newPageTitle) {
        if (request.undo || request.startFeed) {
            throw UsageError("give --new-page alone, without --undo or --start-feed");
        }
        if (briefGiven) {
            throw UsageError("--new-page takes no brief");
        }
        if (request.newPageTitle->find_first_not_of(" \t") == std::string::npos) {
            throw UsageError("--new-page needs a title that is not blank");
        }
    }
    return request;
}

// A story read from a file, refused whole when it fails: the brief would
// otherwise be added without it, or with part of it.
class StoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::size_t kLongestStory = StoryFile::kLongest;

// Drops the one final line break of a story from a file: the file's last
// line end, not a line the user meant.
void dropFinalLineBreak(std::string& story) {
    if (story.ends_with("\r\n")) {
        story.resize(story.size() - 2);
    }
}

std::string readStoryFile(const std::string& file, int input) {
    try {
        const std::string name = file == "-" ? "standard input" : file;
        const auto tooLong = [&] {
            return StoryError("the story in " + name + " is longer than 256 MiB");
        };
        std::optional<OpenedFile> story;
        if (file != "-") {
            story = openRegularFile(file, Access::Read);
            if (static_cast<std::size_t>(story->status.st_size) > kLongestStory) {
                throw tooLong();
            }
        }
        const int from = story ? story->file.get() : input;
        // Read a piece at a time straight into the story, each line end made
        // CR LF on the way, so that a long story is held once. Room is made
        // for the most that its line ends can make of a file, every byte a
        // line end: pages never written to take no memory.
        std::string text;
        if (story) {
            text.reserve(2 * static_cast<std::size_t>(story->status.st_size));
        }
        StoryLineEnds lineEnds(text);
        std::array<char, std::size_t{1} << 16> piece{};
        std::size_t read = 0;
        while (true) {
            const std::size_t count = FileBytes::read(from, name, piece.data(), piece.size());
            read += count;
            if (read > kLongestStory) {
                throw tooLong();
            }
            lineEnds.append({piece.data(), count});
            if (count < piece.size()) {
                break;
            }
        }
        dropFinalLineBreak(text);
        return text;
    } catch (const std::system_error& error) {
        throw StoryError(std::string("cannot read the story: ") + error.what());
    }
}

// The document of an Add, and how messages name it.
struct Document {
    std::string path;
    std::string shownAs;
};

// A settings file that is there but cannot be read: adding to another
// document than the one chosen in the window would put the brief where the
// user does not look for it.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document named on the command line, else the one the window remembers,
// else, when there is no settings file, the window's own start value.
Document documentOf(const AddRequest& request) {
    if (request.document) {
        return {*request.document, *request.document};
    }
    const std::string settings = SettingsFile::path();
    try {
        std::string path = SettingsFile::readOutputPath(settings);
        std::string shownAs = path.empty() ? "the empty path stored in " + settings : path;
        return {std::move(path), std::move(shownAs)};
    } catch (const SettingsFile::SettingsFileMissing&) {
        const std::string start(SettingsFile::kStartOutputPath);
        return {start, start};
    } catch (const std::system_error& error) {
        throw SettingsError(aboutFile(settings, error.what()));
    }
}

void warn(std::string& errors, std::string_view title, std::string_view text,
          std::string_view detail = {}) {
    errors.append(title).append(": ").append(text);
    if (!detail.empty()) {
        errors.append(" (").append(detail).append(")");
    }
    errors.append("\n");
}

// All of `text` to `fd` now, through short writes and interruptions; a
// failure, such as a full disk or a reader that has gone, is thrown naming
// the descriptor as `name`.
void writeAll(int fd, std::string_view text, const char* name) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            throw std::system_error(errno, std::generic_category(), name);
        }
        if (written == 0) {
            throw std::system_error(std::make_error_code(std::errc::io_error), name);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// What an outcome means to a script.
int exitStatusOf(const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::Done:
            return AddExit::kAdded;
        case Outcome::Kind::NothingToUndo:
        case Outcome::Kind::AlreadyStarted:
        case Outcome::Kind::Refused:
            return AddExit::kRefused;
        case Outcome::Kind::Busy:
        case Outcome::Kind::OpenFailed:
        case Outcome::Kind::WriteFailed:
        case Outcome::Kind::HandOverFailed:
            break;
    }
    return AddExit::kDocumentFailed;
}

// What a script takes on goes to standard output: the undone brief (printed
// by the Undo itself), or the new feed's path to publish. Standard error
// tells only what did not go as asked.
int report(Operation operation, const Outcome& outcome, const Document& document,
           std::string& output, std::string& errors) {
    if (outcome.kind == Outcome::Kind::Done && operation == Operation::StartFeed) {
        output.append(outcome.feedPath).append("\n");
    }
    const std::optional<OutcomeMessage> message =
        outcomeMessage(operation, outcome, document.shownAs, FrontEnd::CommandLine);
    if (message && message->severity == OutcomeMessage::Severity::Warning) {
        warn(errors, message->title, message->text, message->detail);
    }
    return exitStatusOf(outcome);
}

}  // namespace

void printBrief(const BriefView& brief, const std::function<void(std::string_view)>& write) {
    constexpr std::size_t kPieceSize = 64 << 10;
    std::string piece;
    piece.reserve(kPieceSize + 2);
    const auto append = [&](std::string_view text) {
        while (!text.empty()) {
            const std::size_t taken = std::min(text.size(), kPieceSize - piece.size());
            piece.append(text.substr(0, taken));
            text.remove_prefix(taken);
            if (piece.size() == kPieceSize) {
                write(piece);
                piece.clear();
            }
        }
    };
    append(brief.headline);
    append("\n");
    append(brief.byline);
    append("\n");
    // One pass, each piece copied once: a story of hundreds of megabytes
    // prints in the time it takes to copy it, in memory of its own of 64 KiB.
    const std::string_view story = brief.story;
    std::size_t at = 0;
    for (std::size_t lineEnd = story.find("\r\n"); lineEnd != std::string_view::npos;
         lineEnd = story.find("\r\n", at)) {
        append(story.substr(at, lineEnd - at));
        append("\n");
        at = lineEnd + 2;
    }
    append(story.substr(at));
    append("\n");
    write(piece);
}

std::string printedBrief(const Brief& brief) {
    std::string printed;
    printed.reserve(brief.headline.size() + brief.byline.size() + brief.story.size() + 3);
    printBrief(brief, [&printed](std::string_view piece) { printed.append(piece); });
    return printed;
}

std::string storyFromText(std::string_view text) {
    // A lone carriage return (an old Mac line end) is a line break too: passed
    // on alone it would take the next character with it, which at the end of
    // the story is the "<" of the closing tag.
    std::string story;
    story.reserve(text.size());
    StoryLineEnds(story).append(text);
    return story;
}

std::string storyFromFile(std::string_view content) {
    std::string story = storyFromText(content);
    dropFinalLineBreak(story);
    return story;
}

int runAddCommandLine(std::span<const std::string_view> arguments, int input, int standardOutput,
                      std::string& output, std::string& errors) {
    AddRequest request;
    Brief brief;
    try {
        request = parse(arguments);
        if (request.help) {
            output.append(kUsage);
            return AddExit::kAdded;
        }
        if (request.version) {
            output.append("tessaril-add " TESSARIL_VERSION "\n");
            return AddExit::kAdded;
        }
        brief.headline = request.headline;
        brief.byline = request.byline;
        if (request.story) {
            brief.story = storyFromText(*request.story);
        } else if (request.storyFile) {
            brief.story = readStoryFile(*request.storyFile, input);
        }
    } catch (const UsageError& error) {
        errors.append("tessaril-add: ").append(error.what()).append("\n\n").append(kUsage);
        return AddExit::kUsage;
    } catch (const StoryError& error) {
        warn(errors, "tessaril-add", error.what());
        return AddExit::kUsage;
    }
    if (brief.isEmpty() && !request.undo && !request.startFeed && !request.newPageTitle) {
        warn(errors, Wording::kEmptyBriefTitle, Wording::kEmptyBriefText);
        errors.append(Wording::kEmptyBriefReason).append("\n");
        return AddExit::kEmptyBrief;
    }

    Document document;
    try {
        document = documentOf(request);
    } catch (const SettingsError& error) {
        warn(errors, Wording::kOpenFailedTitle, Wording::kSettingsReadFailedText, error.what());
        return AddExit::kDocumentFailed;
    }
    FileDocumentStore store;
    try {
        if (request.undo) {
            const auto printUndone = [standardOutput](const BriefView& undone) {
                printBrief(undone, [standardOutput](std::string_view piece) {
                    writeAll(standardOutput, piece, "standard output");
                });
            };
            return report(Operation::Undo, undoLastAdd(document.path, store, printUndone), document,
                          output, errors);
        }
        if (request.startFeed) {
            return report(Operation::StartFeed, startFeed(document.path, store), document, output,
                          errors);
        }
        if (request.newPageTitle) {
            return report(
                Operation::NewPage,
                startPage(*request.newPageTitle, LanguageTag::ofUser(), document.path, store),
                document, output, errors);
        }
        return report(Operation::Add, addBrief(brief, document.path, store), document, output,
                      errors);
    } catch (const std::exception& error) {
        // Out of memory, say: the document is only ever replaced whole.
        warn(errors, Wording::kSaveFailedTitle, error.what());
        return AddExit::kDocumentFailed;
    }
}

}  // namespace tessaril
