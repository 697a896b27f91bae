#include "FormLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <iterator>

namespace tessaril::test {
namespace {

std::vector<const QWidget*> controlsOf(const QWidget& form) {
    std::vector<const QWidget*> controls;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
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

bool showsText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return !label->text().isEmpty();
    }
    return qobject_cast<const QPushButton*>(&control) != nullptr;
}

}  // namespace

std::vector<std::string> overlappingControls(const QWidget& form) {
    std::vector<std::string> faults;
    const std::vector<const QWidget*> controls = controlsOf(form);
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        if (!form.rect().contains((*control)->geometry())) {
            faults.push_back(nameOf(**control) + " lies partly outside the form");
        }
        for (auto other = std::next(control); other != controls.end(); ++other) {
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
        const bool tooSmall =
            needed.width() > control->width() || needed.height() > control->height();
        if (showsText(*control) && tooSmall) {
            faults.push_back(nameOf(*control) + " needs " + sizeText(needed) + ", has " +
                             sizeText(control->size()));
        }
    }
    return faults;
}

}  // namespace tessaril::test
