#pragma once

#include <string>
#include <string_view>
#include <vector>

// The user's own words, that the spell checking takes as spelt right: a text
// file in the data folder, one word a line in UTF-8.
namespace tessaril::PersonalWords {

// "words" in the data folder.
[[nodiscard]] std::string path();

// The words in `file`, in order; none when there is no file. Throws
// std::system_error naming the file when it cannot be read.
[[nodiscard]] std::vector<std::string> read(const std::string& file);

// Adds `word` as a line at the end of `file`, made with its folders when
// missing (the file mode 0600, the folders 0700), and syncs it. Throws
// std::system_error naming the file when it cannot.
void add(const std::string& file, std::string_view word);

}  // namespace tessaril::PersonalWords
