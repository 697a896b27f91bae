#pragma once

#include <string>

#include "core/feed/Feed.h"

namespace tessaril::test {

// A feed as the program keeps one: two entries, newest first, with texts that
// need escaping.
inline Feed sampleFeed() {
    Feed feed;
    feed.id = "urn:uuid:5f0c2d7e-3a41-4b8e-9c6d-0e2f4a6b8c1d";
    feed.title = "Briefs";
    feed.author = "Ann Editor";
    feed.language = "en";
    feed.selfLink = "Briefs.atom";
    feed.pageLink = "Briefs.htm";
    feed.updated = "2026-12-23T11:05:09+01:00";
    feed.entries = {
        {"urn:uuid:9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", "Q & A <now>",
         "2026-12-23T11:05:09+01:00", "Briefs.htm#B001",
         "<h3>By Ann</h3>\n\n<blockquote>It rained.</blockquote>\n\n"},
        {"urn:uuid:1b2c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e", "First", "2026-12-22T09:00:00+01:00",
         "Briefs.htm#B000", "<h3></h3>\n\n<blockquote></blockquote>\n\n"},
    };
    return feed;
}

}  // namespace tessaril::test
