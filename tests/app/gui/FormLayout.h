#pragma once

#include <string>
#include <vector>

class QWidget;

namespace tessaril::test {

// Faults of a fixed form's layout, each as a sentence naming its controls, so
// that a test expects an empty list and a failure says what is wrong. The
// controls are the form's child widgets that are shown with it and are not
// windows of their own (a menu is one).

// Controls that share a pixel with another, or lie partly outside the form.
[[nodiscard]] std::vector<std::string> overlappingControls(const QWidget& form);

// Labels and buttons (the menu button too) smaller than the style asks for to
// show their text whole.
[[nodiscard]] std::vector<std::string> textsThatDoNotFit(const QWidget& form);

// Controls, at any depth, whose text is cut where it is drawn: the height and
// width of a label's or a button's text against its contents (for a button,
// the style's rectangle for its label), of a line of a field's text against
// the rectangle that the style lets the field draw it in, and of a line of the
// story against its viewport. A field is measured with a text of its own that
// reaches above the capitals and below the line ("Ágjpqy|").
[[nodiscard]] std::vector<std::string> clippedTexts(const QWidget& form);

}  // namespace tessaril::test
