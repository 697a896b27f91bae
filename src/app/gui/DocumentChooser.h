#pragma once

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace tessaril {

// The File... chooser: Qt's own dialog (so that it behaves alike everywhere and
// tests can drive it), open-style but taking the name of a file that does not
// exist yet, which Add then creates; no overwrite question; "htm" added to a
// name without a suffix; only "*.htm" names listed. It opens on the current
// document, in its folder with its name selected, so that Enter keeps it.
void configureDocumentChooser(QFileDialog& chooser, const std::string& currentDocument);

// Runs the chooser modally over `owner`: the full path of the chosen file in
// the locale's 8-bit encoding, or nothing when the user cancels.
[[nodiscard]] std::optional<std::string> chooseDocument(QWidget& owner,
                                                        const std::string& currentDocument);

}  // namespace tessaril
