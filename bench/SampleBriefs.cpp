/*
 * Makes up briefs from an index alone: the index seeds a small generator, and its draws pick the
 * words, the name and the lengths in a fixed order. No state outlives a call, so briefs can be
 * asked for in any order or repeatedly. Adding, dropping or moving a draw changes the text that
 * follows it.
 */
#include "SampleBriefs.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/markUpBrief.h"

namespace tessaril {
namespace {

// Each word starts with a lower-case letter, which the capitalising below relies on.
constexpr std::array<std::string_view, 48> kWords = {
    "council", "river",    "market",  "school",  "winter",  "harbour",  "mayor",  "bridge",
    "station", "festival", "library", "storm",   "farmers", "museum",   "record", "players",
    "village", "budget",   "concert", "railway", "garden",  "students", "fire",   "road",
    "opens",   "closes",   "returns", "plans",   "votes",   "warns",    "wins",   "loses",
    "after",   "before",   "despite", "amid",    "new",     "old",      "local",  "annual",
    "the",     "a",        "of",      "and",     "in",      "on",       "for",    "with"};
constexpr std::array<std::string_view, 8> kNames = {"Ann Carver", "Bo Lindqvist", "Chidi Okafor",
                                                    "Dana Ruiz",  "Emil Novak",   "Fay Doyle",
                                                    "Gus Patel",  "Hana Mori"};

// splitmix64: small, fast and good enough to vary lengths and words.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // The state moves on before it is mixed, so seed 0 works like any other; unsigned overflow
        // simply wraps.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1; the bound must not be 0.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

private:
    std::uint64_t state_;
};

std::string words(Random& random, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0) {
            text += ' ';
        }
        text += kWords[random.below(kWords.size())];
    }
    return text;
}

std::string sentence(Random& random) {
    // 6 to 15 words, so there is always a first letter to capitalise: 'r' (114) - 97 + 65 is 82,
    // 'R'.
    std::string text = words(random, 6 + random.below(10));
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

}  // namespace

Brief SampleBriefs::typed(std::size_t index) {
    Random random(index);
    Brief brief;
    brief.headline = words(random, 5 + random.below(5));
    brief.headline[0] = static_cast<char>(brief.headline[0] - 'a' + 'A');
    brief.byline = "By " + std::string(kNames[random.below(kNames.size())]);
    const std::size_t paragraphs = 2 + random.below(3);
    // Indexes 4, 9, 14 and so on get a blank line between paragraphs.
    const std::string_view lineBreak = index % 5 == 4 ? "\r\n\r\n" : "\r\n";
    for (std::size_t paragraph = 0; paragraph < paragraphs; ++paragraph) {
        if (paragraph > 0) {
            brief.story += lineBreak;
        }
        brief.story += sentence(random);
        brief.story += ' ';
        brief.story += sentence(random);
    }
    return brief;
}

}  // namespace tessaril
