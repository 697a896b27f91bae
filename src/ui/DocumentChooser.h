#pragma once

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace tessaril {

// The File... chooser: Qt's own dialog (so that it behaves alike everywhere and
// tests can drive it), open-style but taking the name of a file that does not
// exist yet, which Add then creates; no overwrite question; "htm" added to a
// name without a suffix; "briefs.htm" offered in the working directory; only
// "*.htm" names listed.
void configureDocumentChooser(QFileDialog& chooser);

// Runs the chooser modally over `owner`: the full path of the chosen file in
// the locale's 8-bit encoding, or nothing when the user cancels.
[[nodiscard]] std::optional<std::string> chooseDocument(QWidget& owner);

}  // namespace tessaril
