#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/LineSource.h"

namespace tessaril {

// The lines of a page as another source gives them, which keeps, as they go
// by, the lines that hold the page's title: from the first line with "<title"
// in it (in any case) to the first line from there with "</title", each with a
// line end "\n", for titleOfPage to read. Only lines before the first marker
// line count, as only those are the page's head. A page is read once for an
// Add, and may be very large: the lines are looked at in the pieces they come
// in, a byte once, and no more than kLongestTitleLines of them are kept (the
// line that opens the title from its start, unless the title opens further
// into it than that).
class PageTitleLines final : public LineSource {
public:
    static constexpr std::size_t kLongestTitleLines = 64 << 10;

    // The room for what is kept is taken at once: a page without a title
    // has the start of each of its lines kept, up to that size, and growing
    // into it would copy them over and over.
    explicit PageTitleLines(LineSource& page) : page_(page) { kept_.reserve(kLongestTitleLines); }

    bool readPiece(LinePiece& piece) override;
    // Starts looking again, as the page is read again.
    void rewind() override;
    // Lines at hand only once nothing more would be kept: until then each
    // line is looked at as it goes by.
    WholeLines wholeLinesAhead() override {
        return finished() ? page_.wholeLinesAhead() : WholeLines{};
    }
    void skip(std::size_t bytes) override { page_.skip(bytes); }

    // What was kept of the lines read so far.
    [[nodiscard]] std::string_view titleLines() const;
    // Nothing more of the page would be kept: the title has closed, or its
    // head has ended, or the most that is kept has been kept.
    [[nodiscard]] bool finished() const { return state_ == State::Finished; }

private:
    enum class State { Looking, Keeping, Finished };

    void watch(std::string_view text);
    void keep(std::string_view text);
    void endLine();

    LineSource& page_;
    State state_ = State::Looking;
    std::string kept_;            // the lines kept, and the current line from its start
    std::size_t lineStart_ = 0;   // where in kept_ the current line starts
    std::size_t lineLength_ = 0;  // of the current line, as far as it has come
    std::string lineStartBytes_;  // enough of its start to tell a marker line
    std::size_t matched_ = 0;     // how much of the tag name looked for ends what came
    bool closed_ = false;         // the current line closes the title
};

}  // namespace tessaril
