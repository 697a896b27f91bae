// Arbitrary bytes as a headline and as a page. Besides not crashing (under
// ASan and UBSan, the HTML parser included), what a reader sees is UTF-8 with
// no control character, and no white space at its ends or two together; the
// title lines kept of a page read in pieces of any size are those kept of it
// read in whole lines, never more than the most that is kept, and every piece
// is handed on as it came.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Oracle.h"
#include "core/HtmlText.h"
#include "core/PageTitleLines.h"
#include "support/MemoryDocument.h"

namespace {

using fuzzing::require;

bool isShownText(std::string_view text) {
    const auto points = fuzzing::codePointsOf(text);
    if (!points || text.starts_with(' ') || text.ends_with(' ') ||
        text.find("  ") != std::string_view::npos) {
        return false;
    }
    return std::none_of(points->begin(), points->end(), [](std::uint32_t point) {
        return point < 0x20 || point == 0xFFFE || point == 0xFFFF;
    });
}

// The title lines kept of `page` read in pieces of at most `pieceSize`, each
// piece checked against the page read without them.
std::string keptReading(std::string_view page, std::size_t pieceSize) {
    tessaril::StringLineSource direct(page, pieceSize);
    tessaril::StringLineSource watched(page, pieceSize);
    tessaril::PageTitleLines lines(watched);
    tessaril::LinePiece expected;
    tessaril::LinePiece piece;
    while (direct.readPiece(expected)) {
        require(lines.readPiece(piece), "every piece handed on");
        require(piece.text == expected.text && piece.endsLine == expected.endsLine,
                "each piece as it came");
        require(lines.titleLines().size() <= tessaril::PageTitleLines::kLongestTitleLines,
                "no more kept than the most");
    }
    require(!lines.readPiece(piece), "no piece more");
    return std::string(lines.titleLines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto pieceSize = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::string html = input.ConsumeRemainingBytesAsString();

    require(isShownText(tessaril::textOfHtml(html)), "a headline shows as text");
    const std::string kept = keptReading(html, std::string::npos);
    require(keptReading(html, pieceSize) == kept, "the same lines kept in pieces of any size");
    require(isShownText(tessaril::titleOfPage(kept)), "a title shows as text");
    return 0;
}
