/*
 * Measures the visible widgets of a form and describes each fault in a sentence, so an empty list
 * means that none was found. Two checks take the form's direct children from controlsOf: one
 * compares their rectangles with each other and with the form, the other their size with their
 * size hint. The third, clippedTexts, visits children at every depth and compares text measured in
 * the widget's font with the rectangle left for drawing it. The results hold for the size, font
 * and style at the time of the call, so a test sets these first.
 */
#include "FormLayout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

namespace tessaril::test {
namespace {

// The pointers stay the form's own and are good for as long as those children exist.
std::vector<const QWidget*> controlsOf(const QWidget& form) {
    std::vector<const QWidget*> controls;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo asks whether the child would show if the form did, so the form itself need
        // not be on the screen.
        if (!child->isWindow() && child->isVisibleTo(&form)) {
            controls.push_back(child);
        }
    }
    return controls;
}

std::string nameOf(const QWidget& control) {
    return control.objectName().toStdString();
}

std::string sizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// An empty label has nothing to cut and is passed over, while a button counts whatever its text.
// Fields and the story editor give false, since their size hint is a preferred size and not the
// size of the text they hold.
bool showsText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return !label->text().isEmpty();
    }
    return qobject_cast<const QAbstractButton*>(&control) != nullptr;
}

}  // namespace

std::vector<std::string> overlappingControls(const QWidget& form) {
    std::vector<std::string> faults;
    const std::vector<const QWidget*> controls = controlsOf(form);
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        // A child's geometry is in its parent's coordinates, so it can be held against the form's
        // own rectangle only because controlsOf returns direct children. In a form 100 pixels
        // wide, a control at x = 60 may be 40 wide; at 41 it is reported.
        if (!form.rect().contains((*control)->geometry())) {
            faults.push_back(nameOf(**control) + " lies partly outside the form");
        }
        // Starting after the current control takes each pair once: for A, B and C that is AB, AC
        // and BC.
        for (auto other = std::next(control); other != controls.end(); ++other) {
            // Controls that merely touch do not intersect: one at x = 0 with width 10 and one at x
            // = 10 share no pixel.
            if ((*control)->geometry().intersects((*other)->geometry())) {
                faults.push_back(nameOf(**control) + " overlaps " + nameOf(**other));
            }
        }
    }
    return faults;
}

std::vector<std::string> textsThatDoNotFit(const QWidget& form) {
    std::vector<std::string> faults;
    for (const QWidget* control : controlsOf(form)) {
        const QSize needed = control->sizeHint();
        // One direction is enough: a label that needs 80x24 and has 90x20 is reported for its
        // height.
        const bool tooSmall =
            needed.width() > control->width() || needed.height() > control->height();
        if (showsText(*control) && tooSmall) {
            faults.push_back(nameOf(*control) + " needs " + sizeText(needed) + ", has " +
                             sizeText(control->size()));
        }
    }
    return faults;
}

namespace {

// The two escaped bytes are the UTF-8 form of the accented capital. The g after them is no hex
// digit, so it ends the second escape.
constexpr std::string_view kTallText = "\xc3\x81gjpqy|";

std::string fault(const QWidget& control, const QSize& text, const QRect& room) {
    return nameOf(control) + " draws its text " + sizeText(text) + " in " + sizeText(room.size());
}

bool fitsIn(const QSize& text, const QRect& room) {
    return text.width() <= room.width() && text.height() <= room.height();
}

// QLineEdit draws its text within the style's contents rectangle, less its
// text margins and a margin of its own on each side (qlineedit.cpp).
QRect fieldTextRoom(const QLineEdit& field) {
    // QLineEdit has no public call that gives this margin, so the number is repeated here and has
    // to agree with Qt's own.
    constexpr int kHorizontalMargin = 2;
    // The option is filled in by hand because QLineEdit's initStyleOption is protected. The style
    // works out the contents from these values, so a wrong frame width or state would give another
    // rectangle.
    QStyleOptionFrame panel;
    panel.initFrom(&field);
    panel.rect = field.rect();
    panel.lineWidth = field.hasFrame()
                          ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &field)
                          : 0;
    panel.state |= QStyle::State_Sunken;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &field);
    // Contents 100 pixels wide without text margins leave 96 for the text.
    return contents.marginsRemoved(field.textMargins())
        .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

QRect buttonTextRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // A style may keep extra room around the default button, which leaves less for its label, so
    // the option has to say so.
    if (const auto* push = qobject_cast<const QPushButton*>(&button); push && push->isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// Gives nothing both for text that fits and for a kind of control not handled here, so a new kind
// needs a branch of its own to be checked.
std::optional<std::string> clippedText(const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty()) {
            return std::nullopt;
        }
        // With this flag the ampersand that marks a shortcut takes no room: "&Add" is measured as
        // "Add".
        const QSize text = metrics.size(Qt::TextShowMnemonic, label->text());
        // contentsRect() already leaves out the frame, but not the label's margin, which is taken
        // off all four sides here.
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        return fitsIn(text, room) ? std::nullopt : std::optional(fault(control, text, room));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        const QRect room = buttonTextRoom(*button);
        return fitsIn(text, room) ? std::nullopt : std::optional(fault(control, text, room));
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        const QString sample = QString::fromUtf8(kTallText.data(), kTallText.size());
        // Takes the greater of the font's height and the height of the sample's drawn shapes, as
        // an accented capital can reach beyond the former.
        const QSize text(metrics.horizontalAdvance(sample),
                         std::max(metrics.height(), metrics.boundingRect(sample).height()));
        const QRect room = fieldTextRoom(*field);
        return fitsIn(text, room) ? std::nullopt : std::optional(fault(control, text, room));
    }
    if (const auto* story = qobject_cast<const QPlainTextEdit*>(&control)) {
        const auto margin = static_cast<int>(std::ceil(story->document()->documentMargin()));
        // Asks for one wide letter and one line, since longer text can wrap or scroll. The
        // document's margin counts on both sides: a margin of 4 adds 8 to the width and 8 to the
        // height.
        const QSize text(metrics.horizontalAdvance(QStringLiteral("W")) + 2 * margin,
                         metrics.lineSpacing() + 2 * margin);
        const QRect room = story->viewport()->rect();
        return fitsIn(text, room) ? std::nullopt : std::optional(fault(control, text, room));
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> clippedTexts(const QWidget& form) {
    std::vector<std::string> faults;
    // The search goes into the controls as well, so it also meets inner widgets such as the
    // story's viewport, for which clippedText gives nothing.
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        if (control->isWindow() || !control->isVisibleTo(&form)) {
            continue;
        }
        if (std::optional<std::string> clipped = clippedText(*control)) {
            faults.push_back(std::move(*clipped));
        }
    }
    return faults;
}

}  // namespace tessaril::test
