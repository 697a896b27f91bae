#include "store/SideFileRecord.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "posix/Checksum.h"
#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"
#include "store/LittleEndian.h"

namespace tessaril {
namespace {

constexpr std::string_view kMagic = "TSRLSIDE";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kCheckedSize = 64;

}  // namespace

std::string SideFileRecord::encode() const {
    std::string bytes(kMagic);
    bytes.reserve(kSize);
    appendLittleEndian(bytes, kVersion, 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(kind), 4);
    for (const std::uint64_t field :
         {device, inode, before.size, before.checksum, after.size, after.checksum}) {
        appendLittleEndian(bytes, field, 8);
    }
    appendLittleEndian(bytes, Checksum::of(bytes), 8);
    return bytes;
}

std::optional<SideFileRecord> SideFileRecord::decode(const std::string& bytes) {
    const auto get = [&bytes](std::size_t at, std::size_t size) {
        return readLittleEndian(bytes, at, size);
    };
    if (bytes.size() != kSize) {
        return std::nullopt;
    }
    const std::uint64_t kind = get(12, 4);
    if (!bytes.starts_with(kMagic) || get(8, 4) != kVersion ||
        (kind != static_cast<std::uint32_t>(Kind::RewriteInPlace) &&
         kind != static_cast<std::uint32_t>(Kind::Undo)) ||
        get(64, 8) != Checksum::of(std::string_view(bytes).substr(0, kCheckedSize))) {
        return std::nullopt;
    }
    SideFileRecord record;
    record.kind = static_cast<Kind>(kind);
    record.device = get(16, 8);
    record.inode = get(24, 8);
    record.before = {get(32, 8), get(40, 8)};
    record.after = {get(48, 8), get(56, 8)};
    return record;
}

std::optional<SideFileRecord> readSideFileRecord(int fd, const std::string& path) {
    // One byte more than a record, to tell a longer file from a record.
    std::string bytes(SideFileRecord::kSize + 1, '\0');
    bytes.resize(FileBytes::read(fd, path, bytes.data(), bytes.size()));
    return SideFileRecord::decode(bytes);
}

void writeSideFileRecord(int fd, const std::string& path, const SideFileRecord& record) {
    FileBytes::write(fd, path, record.encode());
    FileBytes::sync(fd, path);
}

}  // namespace tessaril
