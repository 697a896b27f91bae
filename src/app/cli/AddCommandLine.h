#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/Brief.h"

namespace tessaril {

namespace AddExit {
inline constexpr int kAdded = 0;
inline constexpr int kEmptyBrief = 1;
inline constexpr int kUsage = 2;
inline constexpr int kDocumentFailed = 3;
inline constexpr int kRefused = 4;
}  // namespace AddExit

// The story field's text from a command-line argument: each line end (LF,
// CR LF or a lone CR) is a line break typed into the field, CR LF.
[[nodiscard]] std::string storyFromText(std::string_view text);

// The same from a file's content, whose one final line break is dropped.
[[nodiscard]] std::string storyFromFile(std::string_view content);

// What an Undo prints of the brief it takes out: headline, byline, then the
// story with each line break as a line end, each on a line of its own. Handed
// to `write` in pieces of 64 KiB (the last shorter), so that a long story is
// never copied whole.
void printBrief(const BriefView& brief, const std::function<void(std::string_view)>& write);
// The same, as one text.
[[nodiscard]] std::string printedBrief(const Brief& brief);

// tessaril-add with `arguments` (without the program name), its standard input
// the descriptor `input` and its standard output `standardOutput`; returns the
// exit status. An Undo writes the brief it takes out to `standardOutput` before
// it undoes anything; the rest of what it has to say is added to `output` and
// `errors`, for standard output and standard error once it has ended.
int runAddCommandLine(std::span<const std::string_view> arguments, int input, int standardOutput,
                      std::string& output, std::string& errors);

}  // namespace tessaril
