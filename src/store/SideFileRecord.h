#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "posix/Checksum.h"

namespace tessaril {

// What an Add writes, synced, before it changes a document in a way that a
// kill could leave half done, and removes after every other side file: it
// names the document's file and proves the two contents kept beside it, so
// that a later Add acts on side files only when they are the ones written for
// this document, and refuses any others (a stale pair from a restore or a sync
// tool, a file put there by hand).
//
// Byte format, version 2: 72 bytes, every number unsigned little-endian.
//   offset  size  field
//        0     8  "TSRLSIDE"
//        8     4  version: 2 (every checksum XXH3); 1, the same with the
//                 four-lane Checksum, is still read
//       12     4  kind: 1, a rewrite in place (before: ".tessaril-old", the old
//                 content; after: ".tessaril-new", the new content);
//                 2, what Undo needs (before: ".tessaril-prev", the document
//                 before the last Add; after: the document as that Add left it)
//       16     8  the document's device (st_dev)
//       24     8  the document's inode (st_ino)
//       32     8  before: size in bytes
//       40     8  before: checksum
//       48     8  after: size in bytes
//       56     8  after: checksum
//       64     8  checksum of bytes 0 to 63, so that a torn record is no record
// A later kind keeps this layout with its own meaning of before and after.
// The file is readable and writable by its owner only (mode 0600); the Undo
// record of an Add that finished is readable only (see UndoFiles).
struct SideFileRecord {
    enum class Kind : std::uint32_t { RewriteInPlace = 1, Undo = 2 };
    static constexpr std::size_t kSize = 72;

    Kind kind = Kind::RewriteInPlace;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    SizeAndChecksum before;
    SizeAndChecksum after;

    friend bool operator==(const SideFileRecord&, const SideFileRecord&) = default;

    [[nodiscard]] std::string encode() const;
    // Nothing unless `bytes` is a whole record of a known version and kind.
    [[nodiscard]] static std::optional<SideFileRecord> decode(const std::string& bytes);

    // Whether the record was written for the file with this device and inode.
    [[nodiscard]] bool isFor(dev_t fileDevice, ino_t fileInode) const {
        return device == fileDevice && inode == fileInode;
    }
};

// Reads a record from the start of `fd`: nothing if it is not one. Throws
// std::system_error naming `path` if it cannot be read.
[[nodiscard]] std::optional<SideFileRecord> readSideFileRecord(int fd, const std::string& path);

// Writes `record` at the start of the new, empty file `fd` and syncs it.
void writeSideFileRecord(int fd, const std::string& path, const SideFileRecord& record);

}  // namespace tessaril
