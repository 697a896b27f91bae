// Arbitrary texts in every field of a feed. Besides not crashing (under ASan
// and UBSan), writeFeed must give a text that readFeed accepts, with each text
// read back as given where XML can carry it, and otherwise as UTF-8 that XML
// can carry of the same length or longer; the text written is the one that the
// feed read back writes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "feed/FeedXml.h"

namespace {

void require(bool condition, std::string_view what) {
    if (!condition) {
        std::cerr << "broken: " << what << '\n';
        std::abort();
    }
}

// Decodes each sequence to its code point, which must need exactly as many
// bytes as it has and be a character XML 1.0 allows.
bool isXmlText(std::string_view text) {
    constexpr std::uint32_t kShortestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || text.size() - index < length) {
            return false;
        }
        std::uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[index + next]);
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            point = point << 6 | (byte & 0x3Fu);
        }
        if (length > 1 && point < kShortestOfLength[length]) {
            return false;
        }
        const bool allowed =
            point == 0x09 || point == 0x0A || point == 0x0D || (point >= 0x20 && point <= 0xD7FF) ||
            (point >= 0xE000 && point <= 0xFFFD) || (point >= 0x10000 && point <= 0x10FFFF);
        if (!allowed) {
            return false;
        }
        index += length;
    }
    return true;
}

void checkText(const std::string& given, const std::string& read, std::string_view what) {
    require(isXmlText(read), what);
    if (isXmlText(given)) {
        require(read == given, what);
    } else {
        require(read.size() >= given.size(), what);
    }
}

std::vector<std::string*> textsOf(tessaril::Feed& feed) {
    std::vector<std::string*> texts = {&feed.id,       &feed.title,    &feed.author,
                                       &feed.base,     &feed.language, &feed.selfLink,
                                       &feed.pageLink, &feed.updated};
    for (tessaril::FeedEntry& entry : feed.entries) {
        texts.insert(texts.end(),
                     {&entry.id, &entry.title, &entry.updated, &entry.link, &entry.content});
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    tessaril::Feed given;
    given.entries.resize(input.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (std::string* text : textsOf(given)) {
        *text = input.ConsumeRandomLengthString(512);
    }

    const std::string written = tessaril::writeFeed(given);
    tessaril::Feed read;
    try {
        read = tessaril::readFeed(written);
    } catch (const tessaril::FeedNotOurs& refusal) {
        std::cerr << refusal.what() << '\n';
        require(false, "what writeFeed writes, readFeed reads");
    }
    require(read.entries.size() == given.entries.size(), "every entry read back");
    const std::vector<std::string*> givenTexts = textsOf(given);
    const std::vector<std::string*> readTexts = textsOf(read);
    for (std::size_t index = 0; index < givenTexts.size(); ++index) {
        checkText(*givenTexts[index], *readTexts[index], "each text read back as XML text");
    }
    require(tessaril::writeFeed(read) == written, "the feed read back writes the same text");
    return 0;
}
