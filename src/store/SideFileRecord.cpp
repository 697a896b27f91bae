#include "store/SideFileRecord.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "posix/Checksum.h"
#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

constexpr std::string_view kMagic = "TSRLSIDE";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kCheckedSize = 64;

void put(unsigned char* at, std::uint64_t value, std::size_t size) {
    for (std::size_t index = 0; index < size; ++index, value >>= 8U) {
        at[index] = static_cast<unsigned char>(value & 0xFFU);
    }
}

std::uint64_t get(const unsigned char* at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t index = size; index-- > 0;) {
        value = (value << 8U) | at[index];
    }
    return value;
}

std::uint64_t checksumOf(const unsigned char* bytes, std::size_t size) {
    return Checksum::of({reinterpret_cast<const char*>(bytes), size});
}

}  // namespace

std::array<unsigned char, SideFileRecord::kSize> SideFileRecord::encode() const {
    std::array<unsigned char, kSize> bytes{};
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    unsigned char* const at = bytes.data();
    put(at + 8, kVersion, 4);
    put(at + 12, static_cast<std::uint32_t>(kind), 4);
    put(at + 16, device, 8);
    put(at + 24, inode, 8);
    put(at + 32, before.size, 8);
    put(at + 40, before.checksum, 8);
    put(at + 48, after.size, 8);
    put(at + 56, after.checksum, 8);
    put(at + 64, checksumOf(at, kCheckedSize), 8);
    return bytes;
}

std::optional<SideFileRecord> SideFileRecord::decode(const std::string& text) {
    if (text.size() != kSize) {
        return std::nullopt;
    }
    const auto* const at = reinterpret_cast<const unsigned char*>(text.data());
    const std::uint64_t kind = get(at + 12, 4);
    if (!text.starts_with(kMagic) || get(at + 8, 4) != kVersion ||
        (kind != static_cast<std::uint32_t>(Kind::RewriteInPlace) &&
         kind != static_cast<std::uint32_t>(Kind::Undo)) ||
        get(at + 64, 8) != checksumOf(at, kCheckedSize)) {
        return std::nullopt;
    }
    SideFileRecord record;
    record.kind = static_cast<Kind>(kind);
    record.device = get(at + 16, 8);
    record.inode = get(at + 24, 8);
    record.before = {get(at + 32, 8), get(at + 40, 8)};
    record.after = {get(at + 48, 8), get(at + 56, 8)};
    return record;
}

std::optional<SideFileRecord> readSideFileRecord(int fd, const std::string& path) {
    // One byte more than a record, to tell a longer file from a record.
    std::string bytes(SideFileRecord::kSize + 1, '\0');
    bytes.resize(FileBytes::read(fd, path, bytes.data(), bytes.size()));
    return SideFileRecord::decode(bytes);
}

void writeSideFileRecord(int fd, const std::string& path, const SideFileRecord& record) {
    const std::array<unsigned char, SideFileRecord::kSize> bytes = record.encode();
    FileBytes::write(fd, path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    FileBytes::sync(fd, path);
}

}  // namespace tessaril
