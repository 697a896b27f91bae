#include "core/PageTitleLines.h"

#include <algorithm>

#include "core/MarkerLine.h"
#include "core/TextShape.h"

namespace tessaril {
namespace {

constexpr std::string_view kOpening = "<title";
constexpr std::string_view kClosing = "</title";
// MarkerLine::matches tells a marker line by this much of its start.
constexpr std::size_t kMarkerStartLength = 6;

char lowerCase(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Where `tag` (lower case, "<" only at its start) ends in `text`, in any case,
// with the first `matched` bytes of it matched at the end of what came before;
// npos where it does not, `matched` then telling how much of it ends `text`.
std::size_t findAcross(std::string_view text, std::string_view tag, std::size_t& matched) {
    for (std::size_t index = 0; index < text.size();) {
        if (matched == 0) {
            const std::size_t start = findTagStart(text.substr(index), tag[1]);
            if (start == std::string_view::npos) {
                return std::string_view::npos;
            }
            matched = 1;
            index += start + 1;
        } else if (lowerCase(text[index]) == tag[matched]) {
            ++index;
            if (++matched == tag.size()) {
                matched = 0;
                return index;
            }
        } else {
            matched = 0;  // the byte may start the tag afresh
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool PageTitleLines::readPiece(LinePiece& piece) {
    if (!page_.readPiece(piece)) {
        if (state_ == State::Looking) {
            kept_.clear();
        }
        state_ = State::Finished;
        return false;
    }
    if (state_ != State::Finished) {
        watch(piece.text);
        if (piece.endsLine && state_ != State::Finished) {
            endLine();
        }
    }
    return true;
}

void PageTitleLines::rewind() {
    page_.rewind();
    state_ = State::Looking;
    kept_.clear();
    lineStart_ = 0;
    lineLength_ = 0;
    lineStartBytes_.clear();
    matched_ = 0;
    closed_ = false;
}

std::string_view PageTitleLines::titleLines() const {
    return state_ == State::Looking ? std::string_view() : std::string_view(kept_);
}

void PageTitleLines::watch(std::string_view text) {
    const std::size_t lineOffset = lineLength_;
    lineLength_ += text.size();
    if (lineStartBytes_.size() < kMarkerStartLength) {
        lineStartBytes_.append(text.substr(0, kMarkerStartLength - lineStartBytes_.size()));
    }
    if (state_ == State::Looking) {
        const std::size_t opened = findAcross(text, kOpening, matched_);
        if (opened == std::string_view::npos) {
            keep(text);
            return;
        }
        state_ = State::Keeping;
        if (lineOffset + opened > kLongestTitleLines) {
            // Too far into the line for the line to be kept from its start.
            kept_.assign(kOpening);
            keep(text.substr(opened));
        } else {
            keep(text);
        }
        text.remove_prefix(opened);
    } else {
        keep(text);
    }
    if (!closed_) {
        closed_ = findAcross(text, kClosing, matched_) != std::string_view::npos;
    }
    if (kept_.size() == kLongestTitleLines) {
        state_ = State::Finished;
    }
}

void PageTitleLines::keep(std::string_view text) {
    kept_.append(text.substr(0, kLongestTitleLines - std::min(kept_.size(), kLongestTitleLines)));
}

void PageTitleLines::endLine() {
    if (MarkerLine::matches(lineStartBytes_)) {
        // The head has ended: a marker line is no part of it.
        kept_.resize(lineStart_);
        state_ = State::Finished;
    } else if (state_ == State::Looking) {
        kept_.clear();
    } else {
        keep("\n");
        lineStart_ = kept_.size();
        if (closed_ || kept_.size() == kLongestTitleLines) {
            state_ = State::Finished;
        }
    }
    lineLength_ = 0;
    lineStartBytes_.clear();
    matched_ = 0;
}

}  // namespace tessaril
