#include "settings/FileCommand.h"

#include "settings/OutputPathSettings.h"

namespace tessaril {

void runFileCommand(BriefForm& form, std::string& outputPath, const std::string& settingsFilePath,
                    const ChooseDocument& chooseDocument) {
    if (std::optional<std::string> chosen = chooseDocument()) {
        // Taken from the controls first, so that pushing the new path back to
        // them gives the other fields their typed text again.
        form.updateData(true);
        outputPath = std::move(*chosen);
        form.fields().outputPath = outputPath;
        form.updateData(false);
    }
    saveOutputPath(outputPath, settingsFilePath, form);
}

}  // namespace tessaril
