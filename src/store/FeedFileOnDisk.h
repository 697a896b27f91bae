#pragma once

#include <string>

#include "posix/Checksum.h"
#include "posix/OpenFile.h"
#include "posix/ReplacementFile.h"

#include "core/FeedFile.h"

namespace tessaril {

// The feed beside a briefs document on disk: "Briefs.atom" beside
// "Briefs.htm", in the same folder, replaced as the document is (a temporary
// file, synced, renamed over it, the folder synced), or, where a rename would
// lose its other links, its owner or its extended attributes, rewritten in its
// own file with side files of its own (InPlaceRewrite over SideFiles of the
// feed). Like the document, a symbolic link at its name is followed and stays.
// Another page of the same name but for its ending ("Briefs.html") has the
// same feed: the feed is locked from its read until this is destroyed, and so
// is the file that replaces it, as the document is; what a killed rewrite left
// is put right under that lock before the feed is read. Only the file that
// was read is replaced.
class FeedFileOnDisk : public FeedFile {
public:
    // `document` must not be a symbolic link (see followLinks).
    explicit FeedFileOnDisk(const std::string& document);

    [[nodiscard]] std::string name() const override;
    [[nodiscard]] std::string pageName() const override;
    [[nodiscard]] std::string path() const override { return path_; }
    [[nodiscard]] bool exists() override;
    [[nodiscard]] Feed read() override;
    void prepareReplacement(const Feed& feed) override;
    void replaceWithPrepared() override;
    void create(const Feed& feed) override;
    [[nodiscard]] FeedStamp stamp() override;

    // Removes the temporary files that a killed Add, Undo or Start Feed left
    // of the feed: under the feed's lock where there is a feed, which another
    // page may share. Failures are ignored: the next operation tries again.
    void removeLeftoverTemporaries() noexcept;

    // Whether anything is at the name of the feed beside the document at
    // `path`, links followed. False on any failure.
    [[nodiscard]] static bool isBeside(const std::string& path) noexcept;

private:
    // Opens and locks the feed at the end of its links, as it is once the
    // lock is ours, and puts right what a killed rewrite left of it; read()
    // then reads it once, from its start.
    void hold();

    std::string document_;
    std::string path_;
    OpenedFile held_;                 // the feed as read, locked; its path at the end of the links
    SizeAndChecksum read_;            // what was read of it
    ReplacementFile replacement_;     // the new feed, once prepared
    FileDescriptor replacementLock_;  // holds the lock on the file that replaces it
};

}  // namespace tessaril
