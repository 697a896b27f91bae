/*
 * Lays out one document on disk in a chosen shape and later checks that the shape has survived.
 * The object holds just the layout and the folder, so what the checks look at is whatever is on
 * disk at that moment. create() has to run before keptItsShape(), since the mode, owner, attribute
 * and link it sets up are what that check compares against. The names methods build
 * space-separated strings to hold against a listing of the folder. Errors in setting up throw,
 * while a lost shape comes back as an assertion result.
 */
#include "DocumentLayout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/Files.h"

namespace tessaril::test {
namespace {

// Both set by create() and expected by keptItsShape(), so a change here keeps the two in step.
constexpr mode_t kMode = 0640;
constexpr uid_t kForeignUser = 65534;  // nobody
constexpr gid_t kForeignGroup = 65534;
constexpr const char* kAttribute = "user.tessaril.test";
constexpr std::string_view kAttributeValue = "kept";

}  // namespace

std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        throw std::runtime_error("cannot read " + path);
    }
    // The size is taken once, so bytes appended after this are not read, and an empty file returns
    // without any read.
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    // A read may return fewer bytes than asked, so each one goes on where the last stopped.
    while (filled < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        // A count of 0 means the file ended before its stated size; going on would loop for ever.
        if (count <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot read " + path);
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return bytes;
}

std::string_view nameOf(Layout layout) {
    switch (layout) {
        case Layout::Missing:
            return "Missing";
        case Layout::Plain:
            return "Plain";
        case Layout::Symlink:
            return "Symlink";
        case Layout::HardLinked:
            return "HardLinked";
        case Layout::ForeignOwner:
            return "ForeignOwner";
        case Layout::ExtendedAttribute:
            return "ExtendedAttribute";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // of a layout added without a name.
    return "?";
}

DocumentLayout::DocumentLayout(Layout layout, std::string folder)
    : layout_(layout), folder_(std::move(folder)) {}

std::string DocumentLayout::unavailableBecause(Layout layout, const std::string& folder) {
    if (layout == Layout::ForeignOwner && ::geteuid() != 0) {
        return "only root can give a file to another user";
    }
    // Whether user attributes work depends on the file system, so it is tried on a scratch file in
    // the same folder, which is removed again.
    if (layout == Layout::ExtendedAttribute) {
        const std::string probe = folder + "/probe";
        writeBytes(probe, "");
        const int result = ::setxattr(probe.c_str(), kAttribute, "x", 1, 0);
        // Saved at once, since removing the probe may change errno before the message is made.
        const int error = errno;
        std::filesystem::remove(probe);
        if (result != 0) {
            return std::string("no user attributes here: ") + std::strerror(error);
        }
    }
    return {};
}

void DocumentLayout::create(std::string_view bytes) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        std::filesystem::remove_all(entry.path());
    }
    if (layout_ == Layout::Missing) {
        return;
    }
    // From here the order matters: the link, owner and attribute steps below need the document to
    // exist.
    writeBytes(document(), bytes);
    ::chmod(document().c_str(), kMode);
    switch (layout_) {
        case Layout::Symlink:
            // The target is relative, so it is resolved from the link's own folder and holds
            // whatever folder_ is.
            std::filesystem::create_symlink("Briefs.htm", folder_ + "/link.htm");
            break;
        case Layout::HardLinked:
            std::filesystem::create_hard_link(document(), folder_ + "/Copy.htm");
            break;
        case Layout::ForeignOwner:
            if (::chown(document().c_str(), kForeignUser, kForeignGroup) != 0) {
                throw std::runtime_error("cannot give the document away");
            }
            break;
        case Layout::ExtendedAttribute:
            if (::setxattr(document().c_str(), kAttribute, kAttributeValue.data(),
                           kAttributeValue.size(), 0) != 0) {
                throw std::runtime_error("cannot set an attribute");
            }
            break;
        default:
            break;
    }
}

std::string DocumentLayout::addPath() const {
    return layout_ == Layout::Symlink ? folder_ + "/link.htm" : document();
}

// The order is by byte, where capitals come before small letters: Briefs.htm, Copy.htm, link.htm.
std::string DocumentLayout::names() const {
    switch (layout_) {
        case Layout::Missing:
        case Layout::Plain:
        case Layout::ForeignOwner:
        case Layout::ExtendedAttribute:
            return "Briefs.htm";
        case Layout::Symlink:
            return "Briefs.htm link.htm";
        case Layout::HardLinked:
            return "Briefs.htm Copy.htm";
    }
    return {};
}

// The undo names go in front with one space between, so this matches a sorted listing only while
// they sort before "Briefs.htm".
std::string DocumentLayout::namesAfterAnAdd() const {
    return undoFilesOf("Briefs.htm") + " " + names();
}

std::string DocumentLayout::withoutTheSpare(const std::string& listing) const {
    const std::string spare = ".Briefs.htm.tessaril-spare";
    const std::size_t at = listing.find(spare);
    if (at == std::string::npos) {
        return listing;
    }
    // lstat does not follow links, so a symbolic link in the spare's place fails the regular-file
    // test. The failure is recorded without ending the call, and the name is still taken out.
    struct stat status {};
    if (::lstat((folder_ + "/" + spare).c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_mode & 07777) != 0600 || status.st_nlink != 1) {
        ADD_FAILURE() << spare << " is not a regular file of mode 0600 with one link";
    }
    std::string rest = listing;
    // The space after the name goes too, if something follows. From ".Briefs.htm.tessaril-spare
    // Briefs.htm" this erases 26 + 1 characters and leaves "Briefs.htm".
    rest.erase(at, spare.size() + (at + spare.size() < rest.size() ? 1 : 0));
    return rest;
}

// An empty document gives an empty string, which differs from no document at all.
std::optional<std::string> DocumentLayout::content() const {
    if (!fileExists(document())) {
        return std::nullopt;
    }
    return readFile(document());
}

testing::AssertionResult DocumentLayout::keptItsShape() const {
    struct stat status {};
    // lstat looks at the name itself, so a document replaced by a symbolic link is caught below
    // even if its target is right.
    if (::lstat(document().c_str(), &status) != 0) {
        return layout_ == Layout::Missing ? testing::AssertionSuccess()
                                          : testing::AssertionFailure() << "the document is gone";
    }
    if (!S_ISREG(status.st_mode)) {
        return testing::AssertionFailure() << "the document is not a plain file";
    }
    // The mask takes in the set-id and sticky bits as well as the nine permission bits. A document
    // first made by an Add under Missing has no earlier mode to keep, so its bits are not
    // compared.
    if (layout_ != Layout::Missing && (status.st_mode & 07777) != kMode) {
        return testing::AssertionFailure() << "permission bits " << std::oct
                                           << (status.st_mode & 07777) << " instead of " << kMode;
    }
    struct stat other {};
    switch (layout_) {
        case Layout::Symlink:
            if (::lstat((folder_ + "/link.htm").c_str(), &other) != 0 || !S_ISLNK(other.st_mode)) {
                return testing::AssertionFailure() << "link.htm is no longer a symbolic link";
            }
            break;
        case Layout::HardLinked:
            // The same inode number shows that both names lead to one file; a rewrite that renamed
            // a new file over the document would give it another inode. The count of 2 also rules
            // out a further link left elsewhere.
            if (::lstat((folder_ + "/Copy.htm").c_str(), &other) != 0 ||
                other.st_ino != status.st_ino || status.st_nlink != 2) {
                return testing::AssertionFailure() << "Copy.htm is no longer the same file";
            }
            break;
        case Layout::ForeignOwner:
            if (status.st_uid != kForeignUser || status.st_gid != kForeignGroup) {
                return testing::AssertionFailure()
                       << "owner " << status.st_uid << ":" << status.st_gid << " not kept";
            }
            break;
        case Layout::ExtendedAttribute: {
            char value[16] = {};
            const ssize_t size = ::getxattr(document().c_str(), kAttribute, value, sizeof value);
            // The size is tested first because -1 would become a huge length in the cast. A value
            // longer than the 16-byte buffer also gives -1, and so counts as lost.
            if (size < 0 ||
                std::string_view(value, static_cast<std::size_t>(size)) != kAttributeValue) {
                return testing::AssertionFailure() << "the extended attribute is lost";
            }
            break;
        }
        default:
            break;
    }
    return testing::AssertionSuccess();
}

}  // namespace tessaril::test
