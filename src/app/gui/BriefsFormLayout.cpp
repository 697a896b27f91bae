#include "app/gui/BriefsFormLayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>
#include <vector>

#include "app/gui/DialogFont.h"
#include "app/gui/DialogUnits.h"
#include "app/gui/FloorItem.h"

namespace tessaril {
namespace {

// The form as it was first drawn, in dialog units: its size and margin, and
// where its rows and buttons lie.
const QSize kFormSize(366, 278);
constexpr int kMargin = 7;
constexpr int kFieldWidth = 352;

struct Row {
    QWidget* control;
    int y;
    int height;
};

struct Column {
    QWidget* control;
    int x;
    int width;
};

// The pixel rectangle of dialog units `from`..`from + size` along one axis,
// as the fixed form rounded it: position and size each on their own.
struct Span {
    int start;
    int size;
    [[nodiscard]] int end() const { return start + size; }
};

Span verticalSpan(const DialogUnits& units, int y, int height) {
    const QRect pixels = units.toPixels(QRect(0, y, 0, height));
    return {pixels.y(), pixels.height()};
}

Span horizontalSpan(const DialogUnits& units, int x, int width) {
    const QRect pixels = units.toPixels(QRect(x, 0, width, 0));
    return {pixels.x(), pixels.width()};
}

// A gap that keeps its share of the room: `pixels` at the first size, and
// the room beyond in proportion to it.
void addGap(QBoxLayout& layout, int pixels) {
    layout.addSpacerItem(new QSpacerItem(pixels, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    layout.setStretch(layout.count() - 1, pixels);
}

// The buttons at their places and spacing, which grows with the form's width,
// and the menu button, square, at the right end, where the fields end.
QHBoxLayout* buttonRow(const DialogUnits& units, const std::vector<Column>& columns,
                       QWidget& menuButton, int height) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    int end = horizontalSpan(units, kMargin, 0).start;
    for (const Column& column : columns) {
        const Span span = horizontalSpan(units, column.x, column.width);
        addGap(*row, span.start - end);
        row->addItem(new FloorItem(column.control, QSize(span.size, height)));
        end = span.end();
    }
    const int menuWidth = std::max(height, menuButton.sizeHint().width());
    addGap(*row, horizontalSpan(units, kMargin, kFieldWidth).end() - end - menuWidth);
    row->addItem(new FloorItem(&menuButton, QSize(height, height)));
    return row;
}

// The story's label as wide as it was, and the note in the rest of the row.
QHBoxLayout* storyLabelRow(const DialogUnits& units, const BriefsFormControls& controls,
                           int height) {
    constexpr int kLabelWidth = 158;
    constexpr int kNoteX = 167;
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    const Span label = horizontalSpan(units, kMargin, kLabelWidth);
    row->addItem(new FloorItem(controls.storyLabel, QSize(label.size, height)));
    row->addSpacing(horizontalSpan(units, kNoteX, 0).start - label.end());
    row->addItem(new FloorItem(controls.note, QSize(0, height)));
    row->setStretch(row->count() - 1, 1);
    return row;
}

}  // namespace

QSize layOutBriefsForm(QDialog& window, const BriefsFormControls& controls) {
    window.setFont(dialogFont(kFormSize, roomOnScreen(window)));
    const DialogUnits units(window.font());

    // Each row at least as high as it was; a style whose frames need more
    // gets more, so that no text is cut (Adwaita's fields, say).
    const std::vector<Row> rows{
        {controls.headlineLabel, 7, 8}, {controls.headline, 17, 12},  {controls.bylineLabel, 34, 8},
        {controls.byline, 44, 12},      {controls.storyLabel, 61, 8}, {controls.story, 71, 167},
        {controls.path, 241, 11},       {controls.waitNote, 252, 0},  {nullptr, 257, 14},
    };
    const std::vector<Column> buttons{
        {controls.add, 39, 72}, {controls.exit, 145, 72}, {controls.file, 251, 72}};

    auto* form = new QVBoxLayout(&window);
    const Span top = verticalSpan(units, 0, kMargin);
    const Span left = horizontalSpan(units, 0, kMargin);
    const int right =
        units.toPixels(kFormSize).width() - horizontalSpan(units, kMargin, kFieldWidth).end();
    const int bottom =
        units.toPixels(kFormSize).height() - verticalSpan(units, rows.back().y, 14).end();
    form->setContentsMargins(left.size, top.size, right, bottom);
    form->setSpacing(0);
    int end = top.size;
    for (const Row& row : rows) {
        const Span span = verticalSpan(units, row.y, row.height);
        form->addSpacing(span.start - end);
        end = span.end();
        if (row.control == nullptr) {
            form->addLayout(buttonRow(units, buttons, *controls.menuButton, span.size));
        } else if (row.control == controls.storyLabel) {
            form->addLayout(storyLabelRow(units, controls, span.size));
        } else if (row.control == controls.story) {
            form->addWidget(row.control, 1);
        } else if (row.control == controls.waitNote) {
            // Under the path, as far below it as the buttons are, when shown.
            controls.waitNote->setContentsMargins(
                0, verticalSpan(units, rows.back().y, 0).start - span.start, 0, 0);
            form->addWidget(row.control);
        } else {
            row.control->setSizePolicy(row.control->sizePolicy().horizontalPolicy(),
                                       QSizePolicy::Fixed);
            form->addItem(new FloorItem(row.control, QSize(0, span.size)));
        }
    }
    // The path is shortened to its room; it asks for none.
    controls.path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    const QSize firstSize = units.toPixels(kFormSize).expandedTo(window.minimumSizeHint());
    window.resize(firstSize);
    return firstSize;
}

}  // namespace tessaril
