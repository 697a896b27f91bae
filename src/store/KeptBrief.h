#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Brief.h"
#include "posix/Checksum.h"

namespace tessaril {

// The brief of the last Add as it was typed, kept beside the document
// (SideFiles::lastBrief) so that Undo can give it back to the user. It names
// the document content that the Add left, so that it is only ever taken with
// the undo record that names the same.
//
// Byte format, version 3, every number unsigned little-endian:
//   "TSRLBRIF", version (4 bytes), the document's size (8) and checksum (8),
//   the sizes of the headline, byline, story and brief number (8 each), their
//   bytes, and the checksum of everything before it (8); every checksum XXH3.
// Version 2, the same with the four-lane Checksum, and version 1, which also
// lacks the brief number, are still read.
struct KeptBrief {
    BriefView brief;
    SizeAndChecksum document;
    std::string_view briefNumber;  // of the brief's anchor; empty in version 1

    [[nodiscard]] std::string encode() const { return encode(brief, document, briefNumber); }
    // The same bytes from the parts, for a brief too long to copy first.
    [[nodiscard]] static std::string encode(const BriefView& brief, const SizeAndChecksum& document,
                                            std::string_view briefNumber);
    // The same bytes handed to `to` in pieces, the fields as they stand: a
    // long story is then not copied on its way to the file.
    static void encode(const BriefView& brief, const SizeAndChecksum& document,
                       std::string_view briefNumber,
                       const std::function<void(std::string_view)>& to);
    // Nothing unless `bytes` is a whole kept brief of a known version. Its
    // fields are views of `bytes`: a long story is not copied.
    [[nodiscard]] static std::optional<KeptBrief> decode(std::string_view bytes);
    // Views of bytes about to go would be left pointing nowhere.
    static std::optional<KeptBrief> decode(std::string&& bytes) = delete;
};

}  // namespace tessaril
