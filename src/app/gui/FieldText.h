#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tessaril {

// Text between the widgets and the 8-bit strings of the brief, in the locale's
// encoding (UTF-8 on Linux), so that any script goes through unchanged.
namespace FieldText {

[[nodiscard]] QString toWidget(std::string_view text);
[[nodiscard]] std::string fromWidget(const QString& text);

// A line break in the story field is CR LF in the story, as a Brief holds it:
// the merge starts a new paragraph at each carriage return.
[[nodiscard]] QString storyToWidget(std::string_view story);
[[nodiscard]] std::string storyFromWidget(const QString& rawText);

}  // namespace FieldText
}  // namespace tessaril
