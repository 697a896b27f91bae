/*
 * Hands out each line as a start of at least startLength_ bytes, or the whole line if shorter, and
 * the rest on demand through readRest. The methods share piece_ and lineEnded_, which starts true
 * so that the first nextLine skips nothing.
 */
#include "core/LineReader.h"

namespace tessaril {

bool LineReader::readPiece() {
    if (!source_.readPiece(piece_)) {
        piece_ = {{}, true, {}};  // a source that stops inside a line ends it there
        lineEnded_ = true;
        return false;
    }
    lineEnded_ = piece_.endsLine;
    return true;
}

bool LineReader::nextLine() {
    while (!lineEnded_) {
        readPiece();
    }
    if (!readPiece()) {
        start_ = {};
        return false;
    }
    start_ = piece_.text;
    startGathered_ = false;
    if (!lineEnded_ && start_.size() < startLength_) {
        extendStart(startLength_);
    }
    return true;
}

std::string_view LineReader::extendStart(std::size_t length) {
    if (start_.size() >= length || lineEnded_) {
        return start_;
    }
    if (!startGathered_) {
        // Copied before the next read, which ends the life of the text that start_ views.
        gathered_.assign(start_);
        startGathered_ = true;
    }
    while (gathered_.size() < length && !lineEnded_ && readPiece()) {
        gathered_.append(piece_.text);
    }
    start_ = gathered_;
    return start_;
}

bool LineReader::readRest(LinePiece& piece) {
    if (lineEnded_) {
        return false;
    }
    readPiece();
    piece = piece_;
    return true;
}

}  // namespace tessaril
