#pragma once

#include <string>
#include <string_view>

#include "briefs/BriefForm.h"

namespace tessaril {

namespace SettingsWarnings {
inline constexpr std::string_view kOpenFailedTitle = "Open failed";
inline constexpr std::string_view kReadFailedText = "Failed to open .ini file for reading.";
inline constexpr std::string_view kWriteFailedText = "Failed to open .ini file for writing.";
}  // namespace SettingsWarnings

// At start-up: `outputPath` becomes the first line of the settings file. When
// the file cannot be read, `form` warns and `outputPath` keeps its value.
void loadOutputPath(std::string& outputPath, const std::string& settingsFilePath, BriefForm& form);

// Stores `outputPath` as the settings file's whole content, or has `form` warn
// that it cannot; then the settings file keeps what it held.
void saveOutputPath(const std::string& outputPath, const std::string& settingsFilePath,
                    BriefForm& form);

}  // namespace tessaril
