#pragma once

#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "core/FeedFile.h"
#include "core/feed/FeedXml.h"

namespace tessaril {

// The feed beside "/docs/Briefs.htm", in memory as the text of its file.
// Each stamp is one second later than the one before, with an id of its own.
class MemoryFeedFile : public FeedFile {
public:
    std::optional<std::string> text;      // nothing: no file at the feed's name
    std::optional<std::string> prepared;  // written beside it, not yet in its place
    bool notARegularFile = false;         // a folder at the feed's name
    bool readsRunOutOfMemory = false;
    bool stampsRunOutOfMemory = false;  // memory runs out once the feed is read
    bool writesFail = false;
    int stamps = 0;

    [[nodiscard]] std::string name() const override { return "Briefs.atom"; }
    [[nodiscard]] std::string pageName() const override { return "Briefs.htm"; }
    [[nodiscard]] std::string path() const override { return "/docs/Briefs.atom"; }
    [[nodiscard]] bool exists() override { return text || notARegularFile; }
    [[nodiscard]] Feed read() override {
        if (notARegularFile) {
            throw std::system_error(std::make_error_code(std::errc::is_a_directory), path());
        }
        if (readsRunOutOfMemory) {
            throw std::bad_alloc();
        }
        return readFeed(text.value());
    }
    void prepareReplacement(const Feed& feed) override {
        if (writesFail) {
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                    "Cannot write " + path());
        }
        prepared = writeFeed(feed);
    }
    void replaceWithPrepared() override {
        text = std::move(prepared).value();
        prepared.reset();
    }
    void create(const Feed& feed) override {
        if (exists()) {
            throw std::system_error(std::make_error_code(std::errc::file_exists), path());
        }
        replace(feed);
    }
    [[nodiscard]] FeedStamp stamp() override {
        if (stampsRunOutOfMemory) {
            throw std::bad_alloc();
        }
        ++stamps;
        const std::string number =
            std::string(stamps < 10 ? "0" : "").append(std::to_string(stamps));
        return {"2026-12-23T11:00:" + number + "+01:00",
                "urn:uuid:00000000-0000-4000-8000-0000000000" + number};
    }
};

}  // namespace tessaril
