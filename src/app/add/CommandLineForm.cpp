/*
 * Formats warnings onto the stream given at construction.
 */
#include "app/add/CommandLineForm.h"

namespace tessaril {

void CommandLineForm::showWarning(std::string_view text, std::string_view title,
                                  std::string_view detail) {
    errors_ << title << ": " << text;
    // With an empty detail, no parentheses: "Title: text".
    if (!detail.empty()) {
        errors_ << " (" << detail << ")";
    }
    errors_ << '\n';
}

}  // namespace tessaril
