#pragma once

#include <string>
#include <vector>

class QWidget;

namespace tessaril::test {

// Faults of a fixed form's layout, each as a sentence naming its controls, so
// that a test expects an empty list and a failure says what is wrong. The
// controls are the form's child widgets that are not windows of their own
// (a menu is one).

// Controls that share a pixel with another, or lie partly outside the form.
[[nodiscard]] std::vector<std::string> overlappingControls(const QWidget& form);

// Labels and buttons smaller than the style asks for to show their text whole.
[[nodiscard]] std::vector<std::string> textsThatDoNotFit(const QWidget& form);

}  // namespace tessaril::test
