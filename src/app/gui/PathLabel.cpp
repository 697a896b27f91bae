#include "app/gui/PathLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

namespace tessaril {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void PathLabel::setPath(const QString& path) {
    path_ = path;
    setToolTip(path_);
    setAccessibleName(tr("Document: %1").arg(path_));
    showFitted();
}

void PathLabel::showFitted() {
    const int width = contentsRect().width() - 2 * margin();
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, width));
}

bool PathLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !path_.isEmpty()) {
        showToolTip(static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return QLabel::event(event);
}

// A tooltip takes text that looks like markup as markup, and a path may hold
// "<b>"; escaped markup shows each character as it is, on one line.
void PathLabel::showToolTip(const QPoint& globalPosition) {
    QToolTip::showText(
        globalPosition,
        QStringLiteral("<p style='white-space:pre'>%1</p>").arg(path_.toHtmlEscaped()), this);
}

void PathLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        showFitted();
    }
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitted();
}

}  // namespace tessaril
