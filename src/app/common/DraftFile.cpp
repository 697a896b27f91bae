/*
 * Turns a brief's three fields into length-prefixed bytes and back, and keeps them in one file in
 * the state folder. write hands what encode makes to StateFile; read checks the size of what it
 * got before decode sees it, and decode accepts the bytes only when all three fields are whole and
 * nothing follows them. A missing file comes back as nothing, while one that does not decode is
 * thrown as NotADraft, so callers can tell the two apart.
 */
#include "app/common/DraftFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>

#include "app/common/StateFile.h"
#include "app/common/StoryFile.h"
#include "app/common/UserFolders.h"
#include "posix/BoundedRead.h"
#include "posix/FileDescriptor.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/SystemCalls.h"
#include "store/SideFiles.h"

namespace tessaril::DraftFile {
namespace {

constexpr std::string_view kMagic = "Tessaril draft 1\n";

// A story as long as tessaril-add takes, and headline and byline far longer
// than a line field holds.
constexpr std::size_t kLongestDraft = StoryFile::kLongest + (std::size_t{1} << 20);

// One field of `bytes` from `at`: its length line, its bytes and their line
// end. Nothing when they are not there whole.
std::optional<std::string_view> nextField(std::string_view bytes, std::size_t& at) {
    const std::size_t lineEnd = bytes.find('\n', at);
    if (lineEnd == std::string_view::npos || lineEnd == at) {
        return std::nullopt;
    }
    std::uint64_t length = 0;
    const char* const first = bytes.data() + at;
    const char* const last = bytes.data() + lineEnd;
    const auto [end, error] = std::from_chars(first, last, length);
    // Only the form that encode writes is taken: "12x" and "007" fail, as does a number too large
    // for 64 bits, while a lone "0" is an empty field.
    if (error != std::errc() || end != last || (*first == '0' && last - first > 1)) {
        return std::nullopt;
    }
    const std::size_t start = lineEnd + 1;
    // Comparing with the bytes left, not adding to start first, keeps a huge length from wrapping
    // round. The >= leaves room for the line end: with 6 bytes left, 5 is the longest length that
    // passes.
    if (length >= bytes.size() - start || bytes[start + length] != '\n') {
        return std::nullopt;
    }
    at = start + length + 1;
    return bytes.substr(start, length);
}

}  // namespace

std::string path() {
    return stateFolder() + "/draft";
}

std::string encode(const Brief& brief) {
    std::string bytes(kMagic);
    for (const std::string_view field :
         {std::string_view(brief.headline), std::string_view(brief.byline),
          std::string_view(brief.story)}) {
        bytes.append(std::to_string(field.size())).append("\n").append(field).append("\n");
    }
    return bytes;
}

std::optional<Brief> decode(std::string_view bytes) {
    if (!bytes.starts_with(kMagic)) {
        return std::nullopt;
    }
    std::size_t at = kMagic.size();
    Brief brief;
    for (std::string* field : {&brief.headline, &brief.byline, &brief.story}) {
        const std::optional<std::string_view> text = nextField(bytes, at);
        if (!text) {
            return std::nullopt;
        }
        *field = *text;
    }
    if (at != bytes.size()) {
        return std::nullopt;
    }
    return brief;
}

NotADraft::NotADraft(const std::string& file)
    : std::system_error(std::make_error_code(std::errc::bad_message),
                        file + " is not a draft that this version of Tessaril reads") {}

// lstat does not follow links, so a link whose target is missing goes on to the open below and
// does not count as no draft.
std::optional<Brief> read(const std::string& file) {
    // Nothing at the name, or a file where a folder above it should be.
    if (struct stat status{};
        systemCalls().lstat(file.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return std::nullopt;
    }
    const OpenedFile draft = openRegularFile(file, Access::Read);
    // One byte over the limit is asked for, so that a draft that is too long is told from one
    // exactly at the limit.
    const std::string bytes = readAtMost(draft.file.get(), file, kLongestDraft + 1,
                                         static_cast<std::size_t>(draft.status.st_size));
    if (bytes.size() > kLongestDraft) {
        errno = EFBIG;
        throw fileError("Cannot read", file);
    }
    std::optional<Brief> brief = decode(bytes);
    if (!brief) {
        throw NotADraft(file);
    }
    return brief;
}

void write(const std::string& file, const Brief& brief) {
    StateFile::write(file, encode(brief));
}

void removeLeftovers(const std::string& file) {
    try {
        SideFiles(followLinks(file)).removeLeftoverTemporaries();
    } catch (const std::system_error&) {
        // A link that cannot be read: the write says so.
    }
}

}  // namespace tessaril::DraftFile
