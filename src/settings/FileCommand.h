#pragma once

#include <functional>
#include <optional>
#include <string>

#include "briefs/BriefForm.h"

namespace tessaril {

// Lets the user pick a document: its full path, or nothing when cancelled.
using ChooseDocument = std::function<std::optional<std::string>()>;

// File...: a confirmed choice becomes `outputPath` and shows in the form's path
// label, with the text typed into the other fields kept; then, confirmed or
// cancelled, `outputPath` is stored in the settings file.
void runFileCommand(BriefForm& form, std::string& outputPath, const std::string& settingsFilePath,
                    const ChooseDocument& chooseDocument);

}  // namespace tessaril
