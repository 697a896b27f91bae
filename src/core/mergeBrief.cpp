#include "core/mergeBrief.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/CharsetLineDecision.h"
#include "core/DocumentStore.h"
#include "core/InsertedText.h"
#include "core/LineReader.h"
#include "core/MergeOutput.h"
#include "core/MergePass.h"
#include "core/UsersPage.h"

namespace tessaril {
namespace {

// What the first lines of the old document tell, before anything is written.
struct DocumentStart {
    bool usersPage = false;
    bool expectsCharsetLine = true;
};

// The first bytes of a document, shown to a decision as they are read.
class WatchedSource final : public LineSource {
public:
    WatchedSource(LineSource& source, CharsetLineDecision& decision)
        : source_(source), decision_(decision) {}

    bool readPiece(LinePiece& piece) override {
        if (!source_.readPiece(piece)) {
            return false;
        }
        decision_.watch(piece.text);
        decision_.watch(piece.lineEnd);
        watched_ += piece.text.size() + piece.lineEnd.size();
        return true;
    }
    void rewind() override { source_.rewind(); }

    [[nodiscard]] std::uint64_t watched() const { return watched_; }

private:
    LineSource& source_;
    CharsetLineDecision& decision_;
    std::uint64_t watched_ = 0;
};

// Whether the current line begins with the doctype; nothing for a blank line.
// White space before it is looked at up to a limit: a page that opens with
// more is not taken for one of the user's own.
std::optional<bool> beginsWithDoctype(LineReader& lines, bool firstLine) {
    constexpr std::size_t kLongestDoctypeStart = 1024;
    std::string_view line = lines.extendStart(kLongestDoctypeStart);
    const std::size_t from = firstLine && line.starts_with(UsersPage::kByteOrderMark)
                                 ? UsersPage::kByteOrderMark.size()
                                 : 0;
    const std::size_t text =
        line.substr(0, kLongestDoctypeStart).find_first_not_of(" \t\r\f\v", from);
    if (text == std::string_view::npos) {
        if (lines.startIsWholeLine() && line.size() <= kLongestDoctypeStart) {
            return std::nullopt;
        }
        return false;
    }
    line = lines.extendStart(text + std::string_view("<!doctype").size());
    return UsersPage::beginsWithDoctype(line.substr(from));
}

// The head that a document had is nearly always the head it gets: a page that
// an Add wrote (its first line "<link rel>") keeps its charset line or goes on
// without one, and a page made by hand is most often all UTF-8 and declares
// nothing; a page of the user's own gets one where its first kilobyte
// declares nothing. Reads the first lines only, and goes back to the start.
DocumentStart lookAtTheStart(LineSource& oldDocument) {
    constexpr std::size_t kCharsetDeclarationRoom = 1024;
    CharsetLineDecision decision;
    WatchedSource source(oldDocument, decision);
    LineReader lines(source, kCharsetLine.size() + 1);
    DocumentStart start;
    bool found = lines.nextLine();
    if (found && lines.startIsWholeLine() && lines.start() == "<link rel>") {
        start.expectsCharsetLine = lines.nextLine() && lines.start().starts_with("<meta") &&
                                   lines.extendStart(kCharsetLine.size() + 1) == kCharsetLine &&
                                   lines.startIsWholeLine();
        oldDocument.rewind();
        return start;
    }
    for (bool firstLine = true; found; found = lines.nextLine(), firstLine = false) {
        if (const std::optional<bool> doctype = beginsWithDoctype(lines, firstLine)) {
            start.usersPage = *doctype;
            break;
        }
    }
    if (start.usersPage) {
        for (LinePiece piece;
             source.watched() < kCharsetDeclarationRoom && source.readPiece(piece);) {
        }
        start.expectsCharsetLine = decision.declaresUtf8();
    }
    oldDocument.rewind();
    return start;
}

MergePass mergePass(bool usersPage, LineSource& oldDocument, MergeOutput& newDocument,
                    const Brief& brief, InsertedText& inserted, bool withCharsetLine,
                    std::string_view feedLink) {
    return usersPage ? mergeIntoUsersPage(oldDocument, newDocument, brief, inserted,
                                          withCharsetLine, feedLink)
                     : mergeIntoProgramShape(oldDocument, newDocument, brief, inserted,
                                             withCharsetLine, feedLink);
}

}  // namespace

// The charset line stands near the start but depends on all of the new
// document, and so does the form of the typed text: the merge writes on a
// guess of each, and the decision watches the document go by; only a wrong
// guess writes it all again, knowing both.
std::string mergeBrief(LineSource& oldDocument, DocumentSink& newDocument, const Brief& brief,
                       std::string_view feedLink) {
    const DocumentStart start = lookAtTheStart(oldDocument);
    InsertedText inserted;
    CharsetLineDecision decision;
    MergeOutput watched(newDocument, decision);
    MergePass pass;
    try {
        pass = mergePass(start.usersPage, oldDocument, watched, brief, inserted,
                         start.expectsCharsetLine, feedLink);
    } catch (const DocumentRefused&) {
        newDocument.startOver();
        throw;
    }
    const bool readsAsUtf8 = decision.readsAsUtf8();
    const bool withCharsetLine = pass.charsetLinePlace && decision.declaresUtf8();
    if (withCharsetLine == pass.charsetLineWritten && !inserted.choseOtherThanFor(readsAsUtf8)) {
        return pass.briefNumber;
    }
    newDocument.startOver();
    oldDocument.rewind();
    MergeOutput known(newDocument, readsAsUtf8);
    return mergePass(start.usersPage, oldDocument, known, brief, inserted, withCharsetLine,
                     feedLink)
        .briefNumber;
}

}  // namespace tessaril
