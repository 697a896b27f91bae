/*
 * Guards the side files that make the last Add undoable, and decides whether they can still be
 * believed. load() accepts them after checking identity, size and checksum against the record;
 * isOfferedFor() settles for identity and sizes, so it stays cheap. The record's permission bits
 * double as a flag: markAddUnderWay() turns 0400 into 0600 and hands out the open descriptor, and
 * markAddFinished() turns it back through that same descriptor. All state lives on disk, so an Add
 * that is killed still leaves it for the next one.
 */
#include "store/UndoFiles.h"

#include <cerrno>

#include "core/DocumentStore.h"
#include "posix/FileBytes.h"
#include "posix/FilePaths.h"
#include "posix/MappedFile.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// Three fields of at most what tessaril-add takes as a story, and its header.
constexpr std::size_t kLongestKeptBrief = std::size_t{3} << 28U;

// Differs from kFinishedMode by the owner's write bit alone, which is enough for markAddUnderWay()
// to reject the record.
constexpr mode_t kUnderWayMode = 0600;

// Does not return, so load() can use `proof` and `kept` after its checks without testing them
// again. `why` lands mid-sentence and needs no full stop.
[[noreturn]] void refuse(const SideFiles& sideFiles, const std::string& why) {
    throw DocumentRefused("Cannot undo the last Add to " + sideFiles.document() + ": " + why +
                          ". Nothing was changed");
}

}  // namespace

bool UndoFiles::clearLinkTo(const struct stat& document) const {
    struct stat previous {};
    // lstat() judges a symbolic link as itself, so one that points to the document is not taken
    // for a second hard link.
    if (systemCalls().lstat(sideFiles_.previous().c_str(), &previous) != 0 ||
        !sameFile(previous, document)) {
        return false;
    }
    if (systemCalls().unlink(sideFiles_.previous().c_str()) != 0) {
        throw fileError("Cannot remove", sideFiles_.previous());
    }
    return true;
}

void UndoFiles::discard() const noexcept {
    // The record goes first: a stop after it leaves files that load() answers with NothingToUndo,
    // not a record whose files are gone.
    for (const std::string* path :
         {&sideFiles_.undoRecord(), &sideFiles_.lastBrief(), &sideFiles_.previous()}) {
        struct stat status {};
        if (systemCalls().lstat(path->c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            (void)systemCalls().unlink(path->c_str());
        }
    }
}

void UndoFiles::markKeptRecordFinished() const noexcept {
    try {
        // The mode is set through the descriptor, so the file that was checked is the one marked,
        // even if the name changes hands.
        const OpenedFile record = openFile(sideFiles_.undoRecord(), Links::Never);
        if (record.isRegular()) {
            (void)systemCalls().fchmod(record.file.get(), kFinishedMode);
        }
    } catch (...) {
        // No mark: the next Add looks through the folder.
    }
}

FileDescriptor UndoFiles::markAddUnderWay(const struct stat& document) const {
    try {
        OpenedFile record = openFile(sideFiles_.undoRecord(), Links::Never);
        // The mask drops the file type: 0100400 becomes 0400 and passes, while 0100600 becomes
        // 0600 and ends here.
        if (!record.isRegular() || (record.status.st_mode & 07777) != kFinishedMode) {
            return {};
        }
        const std::optional<SideFileRecord> proof =
            readSideFileRecord(record.file.get(), record.path);
        // fchmod() stands last so that the mark changes only on a record that fits this document.
        // Size stands in for content here; checksums are left to load().
        if (proof && proof->kind == SideFileRecord::Kind::Undo &&
            proof->isFor(document.st_dev, document.st_ino) &&
            proof->after.size == static_cast<std::uint64_t>(document.st_size) &&
            systemCalls().fchmod(record.file.get(), kUnderWayMode) == 0) {
            return std::move(record.file);
        }
    } catch (const std::system_error&) {
        // No mark: the folder is looked through.
    }
    return {};
}

void UndoFiles::markAddFinished(const FileDescriptor& record) const noexcept {
    struct stat marked {};
    struct stat atName {};
    // If a new record has taken the name since, the two differ and the old file keeps its mark.
    if (record.isOpen() && systemCalls().fstat(record.get(), &marked) == 0 &&
        systemCalls().lstat(sideFiles_.undoRecord().c_str(), &atName) == 0 &&
        sameFile(marked, atName)) {
        (void)systemCalls().fchmod(record.get(), kFinishedMode);
    }
}

bool UndoFiles::isOfferedFor(const std::string& path) noexcept {
    try {
        const SideFiles sideFiles(followLinks(path));
        struct stat document {};
        if (systemCalls().stat(sideFiles.document().c_str(), &document) != 0) {
            return false;
        }
        const OpenedFile record = openFile(sideFiles.undoRecord(), Links::Never);
        const OpenedFile previous = openFile(sideFiles.previous(), Links::Never);
        if (!record.isRegular() || !previous.isRegular()) {
            return false;
        }
        const std::optional<SideFileRecord> proof =
            readSideFileRecord(record.file.get(), record.path);
        // With before.size 1000 and after.size 1200, the document must have 1200 bytes and the
        // previous file 1000. An edit that keeps the length passes here and is refused by load().
        return proof && proof->kind == SideFileRecord::Kind::Undo &&
               proof->isFor(document.st_dev, document.st_ino) &&
               proof->after.size == static_cast<std::uint64_t>(document.st_size) &&
               proof->before.size == static_cast<std::uint64_t>(previous.status.st_size);
    } catch (...) {
        return false;
    }
}

UndoFiles::LastAdd UndoFiles::load(int document, const struct stat& status) const {
    const OpenedFile record = openFile(sideFiles_.undoRecord(), Links::Never);
    OpenedFile previous = openFile(sideFiles_.previous(), Links::Never);
    if (record.kind == OpenedFile::Kind::Missing || previous.kind == OpenedFile::Kind::Missing) {
        throw NothingToUndo("There is no Add to undo in " + sideFiles_.document());
    }
    if (!record.isRegular()) {
        refuse(sideFiles_, record.path + " is not a regular file");
    }
    if (!previous.isRegular()) {
        refuse(sideFiles_, previous.path + " is not a regular file");
    }
    const std::optional<SideFileRecord> proof = readSideFileRecord(record.file.get(), record.path);
    if (!proof || proof->kind != SideFileRecord::Kind::Undo) {
        refuse(sideFiles_, record.path + " is not a record that an Add wrote");
    }
    // Identity is compared first, which spares reading the whole document when it is another file.
    if (!proof->isFor(status.st_dev, status.st_ino) ||
        FileBytes::sizeAndChecksumOf(document, sideFiles_.document(), proof->after.function) !=
            proof->after) {
        refuse(sideFiles_, "the document has changed since the last Add");
    }
    if (sameFile(previous.status, status) ||
        FileBytes::sizeAndChecksumOf(previous.file.get(), previous.path, proof->before.function) !=
            proof->before) {
        refuse(sideFiles_,
               previous.path + " is not the old content that " + record.path + " describes");
    }
    const OpenedFile brief = openFile(sideFiles_.lastBrief(), Links::Never);
    if (!brief.isRegular()) {
        refuse(sideFiles_, brief.path + " is missing or not a regular file");
    }
    // Mapped, not read: a long story is handed on from the page cache.
    const auto size = static_cast<std::size_t>(brief.status.st_size);
    MappedFile keptBytes;
    std::optional<KeptBrief> kept;
    // The limit is 805,306,368 bytes. A longer file is never mapped; `kept` stays empty and the
    // next check refuses it.
    if (size <= kLongestKeptBrief) {
        keptBytes = MappedFile(brief.file.get(), brief.path, size);
        kept = KeptBrief::decode(keptBytes.bytes());
    }
    if (!kept || kept->document != proof->after) {
        refuse(sideFiles_, brief.path + " is not the brief that " + record.path + " describes");
    }
    // The mapping travels with the result because `brief` points into its bytes; the number gets a
    // string of its own.
    return {std::move(previous), std::move(keptBytes), kept->brief, std::string(kept->briefNumber)};
}

}  // namespace tessaril
