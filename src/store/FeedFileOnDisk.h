#pragma once

#include <string>

#include "core/FeedFile.h"

namespace tessaril {

// The feed beside a briefs document on disk: "Briefs.atom" beside
// "Briefs.htm", in the same folder, replaced as the document is (a temporary
// file, synced, renamed over it, the folder synced). Like the document, a
// symbolic link at its name is followed and stays.
class FeedFileOnDisk : public FeedFile {
public:
    // `document` must not be a symbolic link (see followLinks).
    explicit FeedFileOnDisk(const std::string& document);

    [[nodiscard]] std::string name() const override;
    [[nodiscard]] std::string pageName() const override;
    [[nodiscard]] std::string path() const override { return path_; }
    [[nodiscard]] bool exists() override;
    [[nodiscard]] Feed read() override;
    void replace(const Feed& feed) override;
    void create(const Feed& feed) override;
    [[nodiscard]] FeedStamp stamp() override;

    // Whether anything is at the name of the feed beside the document at
    // `path`, links followed. False on any failure.
    [[nodiscard]] static bool isBeside(const std::string& path) noexcept;

private:
    std::string document_;
    std::string path_;
};

}  // namespace tessaril
