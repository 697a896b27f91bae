#pragma once

#include <string>
#include <string_view>

#include "briefs/LineSource.h"
#include "briefs/TextSink.h"

namespace tessaril {

// The lines of a text held in memory, where a line end is "\n".
class StringLineSource : public LineSource {
public:
    explicit StringLineSource(std::string_view text) : rest_(text) {}

    bool readLine(std::string& line) override {
        LinePiece piece;
        const bool read = readPiece(piece, line);
        line.assign(piece.text);
        return read;
    }

    // Whole lines, as views of the text: nothing is copied.
    bool readPiece(LinePiece& piece, std::string&) override {
        if (rest_.empty()) {
            piece = {};
            return false;
        }
        const std::size_t end = rest_.find('\n');
        piece = {rest_.substr(0, end), true};
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return true;
    }

private:
    std::string_view rest_;
};

// Collects written text in a string.
class StringSink : public TextSink {
public:
    void write(std::string_view text) override { text_.append(text); }
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tessaril
