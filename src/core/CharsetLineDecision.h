#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/CharsetDeclarationScan.h"
#include "core/TextShape.h"
#include "core/Utf8.h"

namespace tessaril {

// Watches a new document go by, to tell whether its head may declare it UTF-8:
// only if all of it is UTF-8 and no part of it declares a character set of its
// own; and whether a browser reads it as UTF-8 at all, which decides how typed
// text goes in. Holds nothing of the document but its last few kilobytes.
class CharsetLineDecision {
public:
    // The next part of the new document.
    void watch(std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (gatheredSize_ + text.size() > kGatherSize) {
            scanGathered();
        }
        if (text.size() >= kGatherSize) {
            scan(text);
        } else {
            std::memcpy(gathered_->data() + gatheredSize_, text.data(), text.size());
            gatheredSize_ += text.size();
        }
    }

    // Of all that went by so far.
    [[nodiscard]] bool declaresUtf8() {
        scanGathered();
        return utf8_.isValid() && !declaration_.found();
    }

    // Of all that went by so far: all of it is UTF-8, and it declares no
    // character set or declares UTF-8 first. What follows can only make it
    // false, unless a character or a declaration's name was cut short here.
    [[nodiscard]] bool readsAsUtf8() {
        scanGathered();
        return utf8_.isValid() && (!declaration_.found() || declaration_.namesUtf8());
    }

private:
    // The scans take text in pieces of any size, but each piece costs a few
    // calls: short lines are gathered and scanned together.
    static constexpr std::size_t kGatherSize = 16 << 10;

    void scanGathered() {
        scan({gathered_->data(), gatheredSize_});
        gatheredSize_ = 0;
    }
    // One pass over the bytes finds whether either scan has more to read in
    // them: an ASCII piece leaves the UTF-8 check as it was unless it was in
    // the middle of a character.
    void scan(std::string_view text) {
        if (declaration_.settled()) {
            utf8_.add(text);
            return;
        }
        const TextShape shape = shapeOf(text);
        if (!shape.ascii || !utf8_.isValid()) {
            utf8_.add(text);
        }
        declaration_.add(text, shape);
    }

    Utf8Check utf8_;
    CharsetDeclarationScan declaration_;
    // Filled by plain copies: a line costs no more than its bytes.
    std::unique_ptr<std::array<char, kGatherSize>> gathered_ =
        std::make_unique<std::array<char, kGatherSize>>();
    std::size_t gatheredSize_ = 0;
};

}  // namespace tessaril
