#pragma once

#include <cstdint>
#include <string_view>

#include "briefs/CharsetDeclarationScan.h"
#include "briefs/DocumentSink.h"
#include "briefs/Utf8Check.h"

namespace tessaril {

// Watches a new document go by, to tell whether its head may declare it UTF-8:
// only if all of it is UTF-8 and no part of it declares a character set of its
// own. Holds nothing of the document.
class CharsetLineDecision : public DocumentSink {
public:
    void insert(std::string_view text) override { watch(text); }
    void carryOver(std::string_view bytes, std::uint64_t /*offset*/) override { watch(bytes); }

    [[nodiscard]] bool declaresUtf8() const { return utf8_.isValid() && !declaration_.found(); }

private:
    void watch(std::string_view text) {
        utf8_.add(text);
        declaration_.add(text);
    }

    Utf8Check utf8_;
    CharsetDeclarationScan declaration_;
};

}  // namespace tessaril
