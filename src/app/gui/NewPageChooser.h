#pragma once

#include <optional>
#include <string>

class QWidget;

namespace tessaril {

// Where New Page starts a page and what it is called.
struct NewPageChoice {
    std::string path;   // the full path, in the locale's 8-bit encoding
    std::string title;  // one line, not blank
};

// New Page's two questions, modal over `owner`: first the file, in Qt's own
// dialog as File... has it, opening in the current document's folder with no
// name offered ("htm" added to a name without a suffix; no overwrite
// question, as nothing is ever overwritten); then the page's title, offered
// as the file's name without its suffix, and taken only when it is not
// blank. Nothing when the user cancels either.
[[nodiscard]] std::optional<NewPageChoice> chooseNewPage(QWidget& owner,
                                                         const std::string& currentDocument);

}  // namespace tessaril
