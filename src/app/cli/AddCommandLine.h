#pragma once

#include <span>
#include <string>
#include <string_view>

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

// tessaril-add with `arguments` (without the program name), its standard input
// the descriptor `input`; returns the exit status. What it has to say is added
// to `output` and `errors`, for standard output and standard error.
int runAddCommandLine(std::span<const std::string_view> arguments, int input, std::string& output,
                      std::string& errors);

}  // namespace tessaril
