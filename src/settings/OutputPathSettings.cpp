/*
 * Carries the output path between the caller's variable and the settings file, and turns a failure
 * into a warning on the form. Neither function returns a result, so the caller goes on either way;
 * the warning's last argument joins the settings file's path and the reason.
 */
#include "settings/OutputPathSettings.h"

#include "settings/SettingsFile.h"

namespace tessaril {

void loadOutputPath(std::string& outputPath, const std::string& settingsFilePath, BriefForm& form) {
    std::error_code error;
    if (auto stored = SettingsFile::readOutputPath(settingsFilePath, error)) {
        outputPath = std::move(*stored);
        return;
    }
    form.showWarning(SettingsWarnings::kReadFailedText, SettingsWarnings::kOpenFailedTitle,
                     settingsFilePath + ": " + error.message());
}

void saveOutputPath(const std::string& outputPath, const std::string& settingsFilePath,
                    BriefForm& form) {
    std::string reason;
    if (!SettingsFile::writeOutputPath(settingsFilePath, outputPath, reason)) {
        form.showWarning(SettingsWarnings::kWriteFailedText, SettingsWarnings::kOpenFailedTitle,
                         settingsFilePath + ": " + reason);
    }
}

}  // namespace tessaril
