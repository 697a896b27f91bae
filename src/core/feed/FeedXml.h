#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/feed/Feed.h"
#include "core/feed/XmlOutput.h"

namespace tessaril {

// The Atom 1.0 text of `feed`, UTF-8. What XML cannot carry is written so that
// the file stays well formed: bytes that are not UTF-8 and characters XML
// forbids become U+FFFD, and a carriage return is written as a character
// reference so that a reader gets it back.
[[nodiscard]] std::string writeFeed(const Feed& feed);
// The same text into `out`, which may hand it on as it goes.
void writeFeed(const Feed& feed, XmlOutput& out);

// Thrown by readFeed for text that is not a feed that writeFeed wrote (an
// edited title, author, xml:base or xml:lang aside). Its text says what was
// found, as a clause about the file: "it has no <generator>Tessaril</generator>".
class FeedNotOurs : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a feed that writeFeed wrote, with an XML parser: readFeed(writeFeed(f))
// equals f for every f whose texts XML can carry.
[[nodiscard]] Feed readFeed(std::string_view text);

// Reads a feed known to be the very text that writeFeed wrote (proven so by
// the feed file, say), without a parser: its head by the markup that writeFeed
// writes around each text, and each entry kept as it was written
// (FeedEntry::written), with its link. writeFeed then gives the same
// text as for readFeed(text), and so does any change that addEntry and
// removeEntry make to both. Throws FeedNotOurs for text that writeFeed cannot
// have written.
[[nodiscard]] Feed readWrittenFeed(std::string_view text);

}  // namespace tessaril
