#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace tessaril {

// The story field: plain text, one paragraph a line. A text file dropped or
// pasted on it puts its text at that place, not its file:// URL; a file that
// is not UTF-8 text, or longer than a story may be, is refused with a message
// and the story stays as it was.
class StoryField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit StoryField(QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void refuseFile(const QString& reason);
};

}  // namespace tessaril
