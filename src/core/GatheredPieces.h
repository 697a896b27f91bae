#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/TextPieces.h"

namespace tessaril {

// Hands on a text that comes in many small pieces (a long story's lines and
// the markup between them) in runs of up to kRunSize bytes, each cut where a
// piece ended: whoever takes the runs looks at each once, in one call, rather
// than at each piece. The run is all the memory it holds.
class GatheredPieces {
public:
    static constexpr std::size_t kRunSize = 64 << 10;

    explicit GatheredPieces(TextPieces to) : to_(std::move(to)) { run_.reserve(kRunSize); }

    void add(std::string_view piece) {
        if (run_.size() + piece.size() > kRunSize) {
            flush();
            if (piece.size() >= kRunSize) {
                to_(piece);  // long enough to go on by itself
                return;
            }
        }
        run_.append(piece);
    }

    // Hands on what is gathered: after the last piece.
    void flush() {
        if (!run_.empty()) {
            to_(run_);
            run_.clear();
        }
    }

private:
    TextPieces to_;
    std::string run_;
};

}  // namespace tessaril
