// Arbitrary texts in every field of a feed. Besides not crashing (under ASan
// and UBSan), writeFeed must give a text that readFeed accepts, with each text
// read back as given where XML can carry it, and otherwise as UTF-8 that XML
// can carry of the same length or longer; the text written is the one that the
// feed read back writes.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Oracle.h"
#include "core/feed/FeedXml.h"

namespace {

using fuzzing::require;

// UTF-8 of characters that XML 1.0 allows.
bool isXmlText(std::string_view text) {
    const auto points = fuzzing::codePointsOf(text);
    return points && std::all_of(points->begin(), points->end(), [](std::uint32_t point) {
               return point == 0x09 || point == 0x0A || point == 0x0D ||
                      (point >= 0x20 && point <= 0xD7FF) || (point >= 0xE000 && point <= 0xFFFD) ||
                      point >= 0x10000;
           });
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
