#pragma once

#include <QLabel>
#include <QString>

namespace tessaril {

// The path of the document, as plain text: cut in the middle when it is too
// long, so that the file name stays in view, and whole in its tooltip. Screen
// readers announce it as the document rather than as a bare path.
class PathLabel : public QLabel {
    Q_OBJECT

public:
    explicit PathLabel(QWidget* parent = nullptr);

    void setPath(const QString& path);
    [[nodiscard]] const QString& path() const { return path_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();
    void showToolTip(const QPoint& globalPosition);

    QString path_;
};

}  // namespace tessaril
