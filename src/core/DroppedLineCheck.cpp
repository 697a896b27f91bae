#include "core/DroppedLineCheck.h"

#include <algorithm>

namespace tessaril {
namespace {

// What a marker line carries after its number; inside a comment, so it looks
// like a tag, but a marker line dropped is a brief's place lost.
constexpr std::string_view kMarkerText = " DO NOT EDIT THIS LINE! -->";

bool isSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\f' || byte == '\v';
}

}  // namespace

void DroppedLineCheck::add(std::string_view piece) {
    for (std::size_t index = 0; index < piece.size() && onlyTags_; ++index) {
        addByte(piece[index]);
    }
    // Marker text within the piece, or across its seam with the one before.
    constexpr std::size_t kOverlap = kMarkerText.size() - 1;
    std::string seam = recent_;
    seam.append(piece.substr(0, kOverlap));
    if (piece.find(kMarkerText) != std::string_view::npos ||
        seam.find(kMarkerText) != std::string::npos) {
        onlyTags_ = false;
    }
    recent_.append(piece.substr(piece.size() - std::min(piece.size(), kOverlap)));
    recent_.erase(0, recent_.size() - std::min(recent_.size(), kOverlap));
}

void DroppedLineCheck::addByte(char byte) {
    if (insideTag_) {
        insideTag_ = byte != '>';
    } else if (byte == '<') {
        insideTag_ = true;
    } else if (!isSpace(byte)) {
        onlyTags_ = false;
    }
}

}  // namespace tessaril
