#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/CharsetLineDecision.h"
#include "core/DocumentSink.h"

namespace tessaril {

// Where one pass of the merge writes the new document. On a first pass the
// decision watches all of it but the charset line, since what it decides is
// whether that line may stand; a pass made again, once the decision has been
// made, knows how the page reads and watches nothing. Everything goes straight
// on to the sink, so that a write is never more than one call away.
class MergeOutput {
public:
    // Watched by `decision`; how the page reads is asked of it as it goes.
    MergeOutput(DocumentSink& sink, CharsetLineDecision& decision)
        : sink_(sink), decision_(&decision) {}
    // Known already: nothing is watched.
    MergeOutput(DocumentSink& sink, bool readsAsUtf8) : sink_(sink), readsAsUtf8_(readsAsUtf8) {}

    // Text of the merge's own: "\n" is a line end of the program's (CR LF on disk).
    void insert(std::string_view text) {
        sink_.insert(text);
        watch(text);
        size_ += text.size();
    }
    // Bytes as they are.
    void carryOver(std::string_view bytes) {
        sink_.carryOver(bytes);
        watch(bytes);
        size_ += bytes.size();
    }
    // Bytes as they are, written into the sink's room (DocumentSink::room()).
    [[nodiscard]] std::span<char> room() { return sink_.room(); }
    void carriedOverInRoom(std::size_t bytes) {
        watch({sink_.room().data(), bytes});  // before the sink may write its buffer out
        sink_.carriedOverInRoom(bytes);
        size_ += bytes;
    }
    // The charset line, which the decision must not take for the page's own.
    void insertCharsetLine(std::string_view text) {
        sink_.insert(text);
        size_ += text.size();
    }
    void carryOverCharsetLine(std::string_view bytes) {
        sink_.carryOver(bytes);
        size_ += bytes.size();
    }

    // How much has been put so far: bytes, but "\n" of insert() as one.
    [[nodiscard]] std::uint64_t size() const { return size_; }

    // Whether the page reads as UTF-8: known, or judged by all that has gone
    // by so far.
    [[nodiscard]] bool readsAsUtf8() const {
        return readsAsUtf8_ ? *readsAsUtf8_ : decision_->readsAsUtf8();
    }

private:
    void watch(std::string_view text) {
        if (decision_ != nullptr) {
            decision_->watch(text);
        }
    }

    DocumentSink& sink_;
    CharsetLineDecision* decision_ = nullptr;
    std::optional<bool> readsAsUtf8_;
    std::uint64_t size_ = 0;
};

}  // namespace tessaril
