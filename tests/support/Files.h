#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tessaril::test {

[[nodiscard]] std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);
[[nodiscard]] bool fileExists(const std::string& path);
// Whether the folder is on tmpfs, where files are kept in memory alone.
[[nodiscard]] bool isOnTmpfs(const std::string& folder);

// The bytes on disk of a text written in memory: each "\n" becomes CR LF.
[[nodiscard]] std::string onDisk(std::string_view text);
// The text in memory of bytes on disk: each CR LF becomes "\n".
[[nodiscard]] std::string inMemory(std::string_view bytes);

// The names, sorted and joined by spaces, of the files that an Add keeps for
// Undo beside the document called `fileName`.
[[nodiscard]] std::string undoFilesOf(std::string_view fileName);

// A fixture file from tests/data.
[[nodiscard]] std::string dataFile(std::string_view name);

// Equal bytes, or a failure that shows where they first differ.
[[nodiscard]] testing::AssertionResult sameBytes(std::string_view actual,
                                                 std::string_view expected);

}  // namespace tessaril::test
