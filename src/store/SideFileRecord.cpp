#include "store/SideFileRecord.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "posix/Checksum.h"
#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"
#include "posix/Xxh3Checksum.h"
#include "store/LittleEndian.h"

namespace tessaril {
namespace {

constexpr std::string_view kMagic = "TSRLSIDE";
constexpr std::size_t kCheckedSize = 64;

// Version 1 is proven with the four-lane checksum, version 2 with XXH3.
std::uint32_t versionFor(ChecksumFunction function) {
    return function == ChecksumFunction::FourLane ? 1 : 2;
}

std::uint64_t checksumOf(std::string_view bytes, ChecksumFunction function) {
    return function == ChecksumFunction::FourLane ? Checksum::of(bytes) : Xxh3Checksum::of(bytes);
}

}  // namespace

std::string SideFileRecord::encode() const {
    // One record, one function: the release that reads it proves both files with it.
    const ChecksumFunction function = before.function;
    if (after.function != function) {
        throw std::logic_error("a side-file record with two checksum functions");
    }
    std::string bytes(kMagic);
    bytes.reserve(kSize);
    appendLittleEndian(bytes, versionFor(function), 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(kind), 4);
    for (const std::uint64_t field :
         {device, inode, before.size, before.checksum, after.size, after.checksum}) {
        appendLittleEndian(bytes, field, 8);
    }
    appendLittleEndian(bytes, checksumOf(bytes, function), 8);
    return bytes;
}

std::optional<SideFileRecord> SideFileRecord::decode(const std::string& bytes) {
    const auto get = [&bytes](std::size_t at, std::size_t size) {
        return readLittleEndian(bytes, at, size);
    };
    if (bytes.size() != kSize) {
        return std::nullopt;
    }
    const std::uint64_t version = get(8, 4);
    const std::uint64_t kind = get(12, 4);
    if (!bytes.starts_with(kMagic) || (version != 1 && version != 2)) {
        return std::nullopt;
    }
    const ChecksumFunction function =
        version == 1 ? ChecksumFunction::FourLane : ChecksumFunction::Xxh3;
    if ((kind != static_cast<std::uint32_t>(Kind::RewriteInPlace) &&
         kind != static_cast<std::uint32_t>(Kind::Undo)) ||
        get(64, 8) != checksumOf(std::string_view(bytes).substr(0, kCheckedSize), function)) {
        return std::nullopt;
    }
    SideFileRecord record;
    record.kind = static_cast<Kind>(kind);
    record.device = get(16, 8);
    record.inode = get(24, 8);
    record.before = {get(32, 8), get(40, 8), function};
    record.after = {get(48, 8), get(56, 8), function};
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
