#pragma once

#include <QSize>
#include <QWidgetItem>

namespace tessaril {

// A control in a layout that is never laid out smaller than `floor` (the room
// that the fixed form gave it, say), nor than it asks for itself. The floor
// stays in the layout, so that the control's own hints, which follow its style
// and font, stay in force: a minimum size set on the control would override
// them, and a style whose frames need more room would cut its text.
class FloorItem : public QWidgetItem {
public:
    FloorItem(QWidget* control, const QSize& floor) : QWidgetItem(control), floor_(floor) {}

    [[nodiscard]] QSize sizeHint() const override {
        return QWidgetItem::sizeHint().expandedTo(floor_);
    }
    [[nodiscard]] QSize minimumSize() const override {
        return QWidgetItem::minimumSize().expandedTo(floor_);
    }
    // A control of a fixed height is as high as its hint, floor and all.
    [[nodiscard]] QSize maximumSize() const override {
        return QWidgetItem::maximumSize().expandedTo(floor_);
    }

private:
    QSize floor_;
};

}  // namespace tessaril
