#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/DocumentSink.h"
#include "core/LineSource.h"

namespace tessaril {

// The lines of a document held in memory, where a line end is "\n", in pieces
// of at most `pieceSize` bytes as a file read through a small buffer gives them
// (by default whole lines). Nothing is copied.
class StringLineSource : public LineSource {
public:
    explicit StringLineSource(std::string_view text,
                              std::size_t pieceSize = std::numeric_limits<std::size_t>::max())
        : text_(text), pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

    bool readPiece(LinePiece& piece) override {
        if (position_ == text_.size()) {
            return false;
        }
        const std::size_t lineEnd = std::min(text_.find('\n', position_), text_.size());
        const std::size_t size = std::min(lineEnd - position_, pieceSize_);
        const bool endsLine = position_ + size == lineEnd;
        piece = {text_.substr(position_, size), endsLine, {}};
        position_ += size;
        insideLine_ = !endsLine;
        if (endsLine && position_ < text_.size()) {
            piece.lineEnd = text_.substr(position_, 1);
            ++position_;
        }
        return true;
    }

    void rewind() override {
        position_ = 0;
        insideLine_ = false;
    }

    // The whole lines among the next `pieceSize` bytes, as a file's buffer
    // holds them.
    WholeLines wholeLinesAhead() override {
        if (insideLine_) {
            return {};
        }
        const std::string_view window = text_.substr(position_, pieceSize_);
        return {window.substr(0, window.rfind('\n') + 1), false};
    }
    void skip(std::size_t bytes) override { position_ += bytes; }

private:
    std::string_view text_;
    std::size_t pieceSize_;
    std::size_t position_ = 0;
    bool insideLine_ = false;
};

// Collects the new document in a string.
class StringSink : public DocumentSink {
public:
    void insert(std::string_view text) override { text_.append(text); }
    void carryOver(std::string_view bytes) override { text_.append(bytes); }
    void startOver() override { text_.clear(); }
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tessaril
