/*
 * Rewrites a document through its open descriptor while a backup, the new content and a record
 * stand beside it. prepare() makes those three durable and overwrite() copies the new content in,
 * turning to the backup if that fails; both end by clearing the side files unless neither content
 * could be written whole. recover() takes up what an interrupted rewrite left under the same three
 * names: it checks them against the record or the document's bytes, then clears them, puts the old
 * content back or refuses.
 */
#include "store/InPlaceRewrite.h"

#include <fcntl.h>

#include <cerrno>
#include <initializer_list>
#include <vector>

#include "core/DocumentStore.h"
#include "posix/FileBytes.h"
#include "posix/FileDescriptor.h"
#include "posix/OpenFile.h"
#include "posix/SystemCalls.h"
#include "posix/TemporaryFile.h"
#include "store/SideFileRecord.h"

namespace tessaril {
namespace {

// O_NOFOLLOW makes the open fail when the name itself is a symbolic link, so a link's target is
// not taken for the content.
FileDescriptor openForReading(const std::string& path) {
    const int fd = systemCalls().open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        throw fileError("Cannot open", path);
    }
    return FileDescriptor(fd);
}

// Security labels are given to every new file by the system itself.
bool hasOwnAttributes(int fd) {
    // A size of 0 asks just for the length of the name list.
    const ssize_t size = systemCalls().flistxattr(fd, nullptr, 0);
    if (size == 0 || (size < 0 && errno == ENOTSUP)) {
        return false;  // none, or a file system without them
    }
    if (size < 0) {
        return true;  // unknown: the rewrite in place loses nothing either way
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t filled = systemCalls().flistxattr(fd, names.data(), names.size());
    if (filled < 0) {
        return true;  // they changed meanwhile: be safe
    }
    // Each name ends with a null byte: in "security.selinux" followed by "user.a", the second
    // starts at 16 + 1 = 17 and makes the answer true.
    for (std::size_t start = 0; start < static_cast<std::size_t>(filled);) {
        const std::string_view name(names.data() + start);
        if (!name.starts_with("security.")) {
            return true;
        }
        start += name.size() + 1;
    }
    return false;
}

// Asks the descriptor, not the path, so the answer is about the open file even if the path has
// since been given to another.
struct stat statusOf(int fd, const std::string& path) {
    struct stat status {};
    if (systemCalls().fstat(fd, &status) != 0) {
        throw fileError("Cannot look at", path);
    }
    return status;
}

// Removes side files in this order, and stops at the first that stays: each
// order ends with the file that proves the rest, so whatever is left is still
// proven for the next Add.
void removeInOrder(std::initializer_list<const std::string*> paths) {
    // A name that is already gone counts as removed, so files that were not made, or went in an
    // earlier try, do not stop the rest.
    for (const std::string* path : paths) {
        if (systemCalls().unlink(path->c_str()) != 0 && errno != ENOENT) {
            return;
        }
    }
}

[[noreturn]] void refuse(const std::string& document, const std::vector<const OpenedFile*>& left,
                         const std::string& why) {
    std::string names;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (index > 0) {
            names += index + 1 == left.size() ? " and " : ", ";
        }
        names += left[index]->path;
    }
    throw DocumentRefused("Cannot add to " + document + ": " + why +
                          ". An earlier Add may have been cut short; " + names +
                          (left.size() == 1 ? " is" : " are") +
                          " kept as they are, since one may hold the only good copy: move " +
                          (left.size() == 1 ? "it" : "them") + " away to add again");
}

}  // namespace

InPlaceRewrite::InPlaceRewrite(int document, const SideFiles& sideFiles)
    : document_(document), sideFiles_(sideFiles) {}

// Renaming a new file over one name would leave the other hard links on the old file, and the new
// file would lack the old one's attributes. The owner is not looked at here.
bool InPlaceRewrite::isNeeded(int document, const struct stat& status) {
    return status.st_nlink > 1 || hasOwnAttributes(document);
}

bool InPlaceRewrite::leftSideFiles(const SideFiles& sideFiles) {
    for (const std::string* path :
         {&sideFiles.newContent(), &sideFiles.backup(), &sideFiles.record()}) {
        // lstat, so that a symbolic link at one of these names counts even when its target is
        // gone.
        struct stat status {};
        // A look that fails otherwise is for recover() to tell.
        if (systemCalls().lstat(path->c_str(), &status) == 0 || errno != ENOENT) {
            return true;
        }
    }
    return false;
}

void InPlaceRewrite::overwriteWith(int source, const std::string& sourcePath) {
    (void)FileBytes::copy(source, sourcePath, document_, sideFiles_.document());
    FileBytes::sync(document_, sideFiles_.document());
    if (!FileBytes::equal(document_, sideFiles_.document(), source, sourcePath)) {
        // The comparison failed without a failing system call, so errno is set by hand for the
        // error to carry.
        errno = EIO;
        throw fileError("Cannot check the new content of", sideFiles_.document());
    }
}

void InPlaceRewrite::run(ReplacementFile& replacement) {
    prepare(replacement);
    overwrite();
}

void InPlaceRewrite::abandon() noexcept {
    removeInOrder({&sideFiles_.newContent(), &sideFiles_.backup(), &sideFiles_.record()});
}

void InPlaceRewrite::prepare(ReplacementFile& replacement) {
    const std::string& document = sideFiles_.document();
    try {
        // Comes before the temporary file is opened and summed, so that record.after describes the
        // finished content.
        replacement.finish();
        const FileDescriptor newContent = openForReading(replacement.temporaryPath());
        const struct stat status = statusOf(document_, document);
        SideFileRecord record;
        // recover() compares these with the open document, so a record does not vouch for a
        // different file that has since taken the path.
        record.device = status.st_dev;
        record.inode = status.st_ino;
        record.after = FileBytes::sizeAndChecksumOf(newContent.get(), sideFiles_.newContent());

        TemporaryFile backup(sideFiles_.temporaryTemplate(), sideFiles_.backup());
        try {
            // The sum comes from the copy itself, so record.before describes the bytes that went
            // into the backup.
            record.before =
                FileBytes::copy(document_, document, backup.descriptor(), backup.name());
            FileBytes::sync(backup.descriptor(), backup.name());
        } catch (const std::system_error& error) {
            throw withNote(error, " (the backup of " + document + ")");
        }
        TemporaryFile proof(sideFiles_.temporaryTemplate(), sideFiles_.record());
        writeSideFileRecord(proof.descriptor(), proof.name(), record);

        // The record first: from then on each side file is proven by it.
        proof.keep();
        replacement.saveAs(sideFiles_.newContent());
        backup.keep();
        // All three names must be on disk before the document is touched.
        FileBytes::syncFolder(sideFiles_.folder(), " (to keep a backup of " + document + ")");
    } catch (...) {
        abandon();
        throw;
    }
}

// Ends in one of three ways: the new content is in and checked; the old content is back and the
// first error is thrown; or neither worked, and the side files stay for recover().
void InPlaceRewrite::overwrite() {
    try {
        const FileDescriptor newContent = openForReading(sideFiles_.newContent());
        overwriteWith(newContent.get(), sideFiles_.newContent());
    } catch (const std::system_error& failure) {
        try {
            const FileDescriptor backup = openForReading(sideFiles_.backup());
            overwriteWith(backup.get(), sideFiles_.backup());
        } catch (const std::system_error&) {
            // The side files stay, and the next Add puts the old content back.
            throw withNote(failure, " (its old content is kept in " + sideFiles_.backup() + ")");
        }
        // The old content has been copied back, synced and compared by now, so the side files have
        // done their work. The first error is still thrown, since the new content was not stored.
        abandon();
        throw;
    }
    abandon();
}

bool InPlaceRewrite::recover() {
    const std::string& document = sideFiles_.document();
    const OpenedFile newContent = openFile(sideFiles_.newContent(), Links::Never);
    const OpenedFile backup = openFile(sideFiles_.backup(), Links::Never);
    const OpenedFile record = openFile(sideFiles_.record(), Links::Never);
    std::vector<const OpenedFile*> left;
    for (const OpenedFile* file : {&newContent, &backup, &record}) {
        if (file->kind != OpenedFile::Kind::Missing) {
            left.push_back(file);
        }
    }
    if (left.empty()) {
        return false;
    }
    // One link, folder or other odd file at any of the three names stops the recovery before
    // contents are compared or anything is removed.
    for (const OpenedFile* file : left) {
        if (!file->isRegular()) {
            refuse(document, left, file->path + " is not a regular file");
        }
    }
    // False for a missing file, so the branches below need not ask first whether it is there.
    const auto isWhole = [&](const OpenedFile& file) {
        return file.isRegular() &&
               FileBytes::equal(document_, document, file.file.get(), file.path);
    };
    // With a record, each side file present must match it. A missing backup or new content is
    // accepted here, since a removal may have been cut short after the first of them.
    if (record.isRegular()) {
        const std::optional<SideFileRecord> proof =
            readSideFileRecord(record.file.get(), record.path);
        if (!proof || proof->kind != SideFileRecord::Kind::RewriteInPlace) {
            refuse(document, left, record.path + " is not a record that an Add wrote");
        }
        const struct stat status = statusOf(document_, document);
        if (!proof->isFor(status.st_dev, status.st_ino)) {
            refuse(document, left, record.path + " was written for another file");
        }
        // Summed with the function that the record names: another function would make a good
        // backup look wrong.
        if (backup.isRegular() &&
            FileBytes::sizeAndChecksumOf(backup.file.get(), backup.path, proof->before.function) !=
                proof->before) {
            refuse(document, left,
                   backup.path + " is not the backup that " + record.path + " describes");
        }
        if (newContent.isRegular() &&
            FileBytes::sizeAndChecksumOf(newContent.file.get(), newContent.path,
                                         proof->after.function) != proof->after) {
            refuse(document, left,
                   newContent.path + " is not the content that " + record.path + " describes");
        }
        // One sum serves both comparisons. Equal to before, the document holds its old bytes;
        // equal to after, the new ones are all in. Either way just the side files need clearing,
        // and false says the document was not written. Equal to neither, control goes on to the
        // test for a half-done copy.
        const SizeAndChecksum current =
            FileBytes::sizeAndChecksumOf(document_, document, proof->before.function);
        if (current == proof->before || current == proof->after) {
            removeInOrder({&newContent.path, &backup.path, &record.path});
            return false;
        }
    } else if (isWhole(backup)) {
        // Left by an Add that wrote no record: the document's bytes must tell,
        // and the file that matches them goes last.
        removeInOrder({&newContent.path, &backup.path});
        return false;
    } else if (isWhole(newContent)) {
        removeInOrder({&backup.path, &newContent.path});
        return false;
    }
    // Half way through the new content's copy over the old, or the old's back.
    if (backup.isRegular() && newContent.isRegular() &&
        (FileBytes::isCopyUnderWay(document_, document, newContent.file.get(), newContent.path,
                                   backup.file.get(), backup.path) ||
         FileBytes::isCopyUnderWay(document_, document, backup.file.get(), backup.path,
                                   newContent.file.get(), newContent.path))) {
        // Goes back to the old content even if nearly all of the new was in. If this fails too,
        // the side files stay, so that a later recover() can try again.
        try {
            overwriteWith(backup.file.get(), backup.path);
        } catch (const std::system_error& failure) {
            throw withNote(failure, " (an earlier Add was cut short; the old content is kept in " +
                                        backup.path + ")");
        }
        removeInOrder({&newContent.path, &backup.path, &record.path});
        return true;
    }
    // Also reached when a side file needed for the repair is gone: with just the record left and a
    // document edited since, neither sum matches and there is no backup to compare. Nothing has
    // been written or removed on this path.
    refuse(document, left, "its bytes are not what an Add cut short leaves beside them");
}

}  // namespace tessaril
