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

// Line by line, as the merge looks at each line when it reads them one at a
// time: what joinPlainLines() must do a block at a time.
JoinedLines joinedLineByLine(WholeLines lines, Join& join, std::string& out) {
    JoinedLines joined;
    for (const auto& [text, length] : split(lines)) {
        joined.stop = !isPlainlyCarriedOver(text) ? JoinedLines::Stop::NotPlain
                      : join.runningOn && !runTogether(join.lastByte, text.front())
                          ? JoinedLines::Stop::LineEndStays
                          : JoinedLines::Stop::End;
        if (joined.stop != JoinedLines::Stop::End) {
            break;
        }
        out.append(text);
        join = {true, text.back()};
        joined.taken += length;
    }
    joined.written = out.size();
    return joined;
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
        for (std::size_t index = 0, length = pick(100); index < length; ++index) {
            lines += kBytes[pick(kBytes.size())];
        }
        lines += kEnds[pick(std::size(kEnds))];
        lines += pick(2) == 0 ? "\n" : "\r\n";
    }
    return lines;
}

TEST(JoinPlainLines, joinsAsLookingAtEachLineWould) {
    std::mt19937 random(20261225);
    for (int round = 0; round < 5000; ++round) {
        const std::string text = linesFrom(random);
        // Held in buffers of exactly their size, so that a read or a write past
        // them is caught by the sanitizers.
        const auto bytes = std::make_unique<char[]>(text.size());
        text.copy(bytes.get(), text.size());
        const auto out = std::make_unique<char[]>(text.size() + kJoinSlack);
        const Join before{round % 3 != 0, "a> "[round % 3]};
        for (const bool crLfEnds : {true, false}) {
            SCOPED_TRACE(testing::PrintToString(text) + (crLfEnds ? " CR LF" : " LF"));
            const WholeLines lines{{bytes.get(), text.size()}, crLfEnds};
            Join join = before;
            Join expectedJoin = before;
            std::string expected;
            const JoinedLines joined = joinPlainLines(lines, join, out.get());
            const JoinedLines wanted = joinedLineByLine(lines, expectedJoin, expected);
            ASSERT_EQ(joined.taken, wanted.taken);
            ASSERT_EQ(joined.stop, wanted.stop);
            ASSERT_EQ(std::string_view(out.get(), joined.written), expected);
            ASSERT_EQ(join.runningOn, expectedJoin.runningOn);
            ASSERT_EQ(join.lastByte, expectedJoin.lastByte);
        }
    }
}

TEST(JoinPlainLines, takesNothingFromNoLines) {
    Join join;
    char out[kJoinSlack];
    const JoinedLines joined = joinPlainLines({}, join, out);
    EXPECT_EQ(joined.taken, 0U);
    EXPECT_EQ(joined.written, 0U);
    EXPECT_EQ(joined.stop, JoinedLines::Stop::End);
}

}  // namespace
}  // namespace tessaril
