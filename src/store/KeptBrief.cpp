/*
 * Packs a brief, with the size and checksum of the document it belongs to, into one checksummed
 * run of bytes, and reads it back as views into that run. The streaming encode() makes the pieces,
 * and the one that returns a string just collects them. decode() checks length, magic, version,
 * field sizes and checksum before it hands out a field.
 */
#include "store/KeptBrief.h"

#include <cstdint>
#include <string_view>

#include "posix/Xxh3Checksum.h"
#include "store/LittleEndian.h"

namespace tessaril {
namespace {

constexpr std::string_view kMagic = "TSRLBRIF";
constexpr std::size_t kFieldSizesAt = 8 + 4 + 8 + 8;
constexpr std::size_t kChecksumSize = 8;

constexpr std::size_t fieldCount(std::uint64_t version) {
    return version == 1 ? 3 : 4;
}

// Version 1 takes 28 + 3 * 8 = 52 bytes, later versions 28 + 4 * 8 = 60.
constexpr std::size_t headerSize(std::uint64_t version) {
    return kFieldSizesAt + fieldCount(version) * 8;
}

// Versions 1 and 2 are proven with the four-lane checksum, version 3 with XXH3.
constexpr ChecksumFunction functionOf(std::uint64_t version) {
    return version < 3 ? ChecksumFunction::FourLane : ChecksumFunction::Xxh3;
}

std::uint64_t checksumOf(std::string_view bytes, ChecksumFunction function) {
    return function == ChecksumFunction::FourLane ? Checksum::of(bytes) : Xxh3Checksum::of(bytes);
}

}  // namespace

void KeptBrief::encode(const BriefView& brief, const SizeAndChecksum& document,
                       std::string_view briefNumber,
                       const std::function<void(std::string_view)>& to) {
    // The order must match the list in decode(): a swap in one of them would exchange the texts
    // while the checksum still held.
    const std::string_view fields[] = {brief.headline, brief.byline, brief.story, briefNumber};
    // A brief goes with the record that names the same document, and is
    // proven with the same function.
    const std::uint64_t version = document.function == ChecksumFunction::FourLane ? 2 : 3;
    std::string header;
    header.reserve(headerSize(version));
    header.append(kMagic);
    appendLittleEndian(header, version, 4);
    appendLittleEndian(header, document.size, 8);
    appendLittleEndian(header, document.checksum, 8);
    for (const std::string_view field : fields) {
        appendLittleEndian(header, field.size(), 8);
    }
    // The checksum is taken as the bytes go by.
    Checksum fourLane;
    Xxh3Checksum xxh3;
    const auto handOn = [&](std::string_view bytes) {
        if (document.function == ChecksumFunction::FourLane) {
            fourLane.add(bytes);
        } else {
            xxh3.add(bytes);
        }
        to(bytes);
    };
    handOn(header);
    for (const std::string_view field : fields) {
        if (!field.empty()) {
            handOn(field);
        }
    }
    std::string checksum;
    appendLittleEndian(
        checksum, document.function == ChecksumFunction::FourLane ? fourLane.value() : xxh3.value(),
        kChecksumSize);
    // Goes straight to `to`, since the checksum does not cover itself.
    to(checksum);
}

std::string KeptBrief::encode(const BriefView& brief, const SizeAndChecksum& document,
                              std::string_view briefNumber) {
    // Room for exactly the bytes: a long story is then held once more, not in
    // a buffer grown to twice its size.
    std::size_t size = headerSize(3) + kChecksumSize + brief.headline.size() + brief.byline.size() +
                       brief.story.size() + briefNumber.size();
    std::string bytes;
    bytes.reserve(size);
    encode(brief, document, briefNumber, [&bytes](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

std::optional<KeptBrief> KeptBrief::decode(std::string_view bytes) {
    // The shortest kept brief is version 1 with empty fields, 52 + 8 = 60 bytes. This also makes
    // the version number readable at offset 8.
    if (bytes.size() < headerSize(1) + kChecksumSize || !bytes.starts_with(kMagic)) {
        return std::nullopt;
    }
    const std::uint64_t version = readLittleEndian(bytes, 8, 4);
    // The length is checked again for the version found: 64 bytes would do for version 1, but in
    // version 3, which needs 68, the subtraction below would wrap.
    if (version < 1 || version > 3 || bytes.size() < headerSize(version) + kChecksumSize) {
        return std::nullopt;
    }
    const std::size_t header = headerSize(version);
    const std::uint64_t available = bytes.size() - header - kChecksumSize;
    std::uint64_t sizes[4] = {};
    std::uint64_t total = 0;
    for (std::size_t field = 0; field < fieldCount(version); ++field) {
        sizes[field] = readLittleEndian(bytes, kFieldSizesAt + field * 8, 8);
        // Each size checked alone first, so that no sum of them can wrap.
        if (sizes[field] > available) {
            return std::nullopt;
        }
        total += sizes[field];
    }
    // The fields must fill the space exactly: with 10 bytes available, sizes 4, 0 and 6 pass,
    // while 4, 0 and 5 leave a stray byte and are refused.
    if (total != available) {
        return std::nullopt;
    }
    const std::string_view checked = bytes.substr(0, bytes.size() - kChecksumSize);
    if (readLittleEndian(bytes, checked.size(), kChecksumSize) !=
        checksumOf(checked, functionOf(version))) {
        return std::nullopt;
    }
    KeptBrief kept;
    // The document's size and checksum follow the 8 bytes of magic and 4 of version, at 12 and 20.
    kept.document = {readLittleEndian(bytes, 12, 8), readLittleEndian(bytes, 20, 8),
                     functionOf(version)};
    std::string_view* const fields[] = {&kept.brief.headline, &kept.brief.byline, &kept.brief.story,
                                        &kept.briefNumber};
    std::size_t at = header;
    // Version 1 stops after three fields, which leaves briefNumber empty.
    for (std::size_t field = 0; field < fieldCount(version); ++field) {
        *fields[field] = bytes.substr(at, sizes[field]);
        at += sizes[field];
    }
    return kept;
}

}  // namespace tessaril
