#include "core/CarriedLines.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaril {
namespace {

// Each line's text and its length with its line end.
std::vector<std::pair<std::string_view, std::size_t>> split(WholeLines lines) {
    std::vector<std::pair<std::string_view, std::size_t>> split;
    for (std::size_t from = 0; from < lines.bytes.size();) {
        const std::size_t lineFeed = lines.bytes.find('\n', from);
        const bool crLf = lines.crLfEnds && lineFeed > from && lines.bytes[lineFeed - 1] == '\r';
        split.emplace_back(lines.bytes.substr(from, lineFeed - from - (crLf ? 1 : 0)),
                           lineFeed + 1 - from);
        from = lineFeed + 1;
    }
    return split;
}

// What the merge carries over of the lines, and how far it gets.
struct Carried {
    std::string bytes;  // "\n" for a line end that stays
    std::size_t taken = 0;
    Join join;
};

// Line by line, as the merge looks at each line when it reads them one at a
// time: what joinPlainLines() must come to a run at a time.
Carried carriedLineByLine(WholeLines lines, Join join) {
    Carried carried;
    for (const auto& [text, length] : split(lines)) {
        if (!isPlainlyCarriedOver(text)) {
            break;
        }
        if (join.runningOn && !runTogether(join.lastByte, text.front())) {
            carried.bytes += '\n';
        }
        carried.bytes.append(text);
        join = {true, text.back()};
        carried.taken += length;
    }
    carried.join = join;
    return carried;
}

// Run after run of joinPlainLines() into an output of `room` bytes, each stop
// dealt with as the merge deals with it.
Carried carriedByRuns(WholeLines lines, Join join, std::size_t room) {
    std::vector<char> out(room);
    Carried carried;
    for (bool more = !lines.bytes.empty(); more;) {
        const JoinedLines run = joinPlainLines(lines, join, out);
        carried.bytes.append(out.data(), run.written);
        std::size_t taken = run.taken;
        if (run.stop == JoinedLines::Stop::LineEndStays) {
            carried.bytes += '\n';
            join.runningOn = false;
        } else if (run.stop == JoinedLines::Stop::LongLine) {
            // More than kLongestJoined bytes before its line feed.
            EXPECT_GT(run.longLineTaken, kLongestJoined + 1);
            carried.bytes.append(run.longLine);
            taken += run.longLineTaken;
        } else if (run.stop != JoinedLines::Stop::Full) {
            more = false;
        }
        lines.bytes.remove_prefix(taken);
        carried.taken += taken;
        more = more && !lines.bytes.empty();
    }
    carried.join = join;
    return carried;
}

// Lines of every length up to a few blocks, most of them carried over and
// running together, with the starts and ends that make a line need a look or
// keep the line end before it.
std::string linesFrom(std::mt19937& random) {
    constexpr std::string_view kStarts[] = {"<p>", "<p>", "<p>", "<h2>", "x", "<",
                                            "<!",  "<b",  " ",   "",     "\r"};
    constexpr std::string_view kEnds[] = {">", ">", ">", "a", " ", "\r", ""};
    constexpr std::string_view kBytes = "<>ab/ \t\r\xC3\xA9";
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::string lines;
    for (std::size_t line = 0, count = 1 + pick(40); line < count; ++line) {
        lines += kStarts[pick(std::size(kStarts))];
        // Mostly short, some of a few search steps, some about the longest
        // that is copied.
        const std::size_t kind = pick(10);
        const std::size_t length = kind == 0   ? kLongestJoined - 40 + pick(100)
                                   : kind == 1 ? pick(300)
                                               : pick(100);
        for (std::size_t index = 0; index < length; ++index) {
            lines += kBytes[pick(kBytes.size())];
        }
        lines += kEnds[pick(std::size(kEnds))];
        lines += pick(2) == 0 ? "\n" : "\r\n";
    }
    return lines;
}

TEST(JoinPlainLines, joinsAsLookingAtEachLineWould) {
    std::mt19937 random(20261225);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = linesFrom(random);
        // Held in a buffer of exactly its size, so that a read past it is
        // caught by the sanitizers; so is each output.
        const auto bytes = std::make_unique<char[]>(text.size());
        text.copy(bytes.get(), text.size());
        const Join before{round % 3 != 0, "a> "[round % 3]};
        for (const bool crLfEnds : {true, false}) {
            const WholeLines lines{{bytes.get(), text.size()}, crLfEnds};
            const Carried wanted = carriedLineByLine(lines, before);
            for (const std::size_t room :
                 {kLongestJoined + kJoinSlack, std::size_t{700}, std::size_t{64} << 10}) {
                SCOPED_TRACE(testing::PrintToString(text) + (crLfEnds ? " CR LF" : " LF") +
                             " into " + std::to_string(room));
                const Carried carried = carriedByRuns(lines, before, room);
                ASSERT_EQ(carried.bytes, wanted.bytes);
                ASSERT_EQ(carried.taken, wanted.taken);
                ASSERT_EQ(carried.join.runningOn, wanted.join.runningOn);
                ASSERT_EQ(carried.join.lastByte, wanted.join.lastByte);
            }
        }
    }
}

TEST(JoinPlainLines, takesNothingFromNoLines) {
    Join join;
    std::vector<char> out(kLongestJoined + kJoinSlack);
    const JoinedLines joined = joinPlainLines({}, join, out);
    EXPECT_EQ(joined.taken, 0U);
    EXPECT_EQ(joined.written, 0U);
    EXPECT_EQ(joined.stop, JoinedLines::Stop::End);
}

}  // namespace
}  // namespace tessaril
