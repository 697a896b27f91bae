#include "app/gui/StoryField.h"

#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <string>

#include "app/common/StoryFile.h"
#include "app/gui/FieldText.h"

namespace tessaril {
namespace {

// Files only: a dragged web link is text like any other.
bool namesLocalFiles(const QMimeData& source) {
    const QList<QUrl> urls = source.urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// A file's text as the field holds it: each line end a line break, and the
// one after the last line dropped, as tessaril-add reads a story file.
QString asStoryText(const std::string& bytes) {
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

StoryField::StoryField(QWidget* parent) : QPlainTextEdit(parent) {}

bool StoryField::canInsertFromMimeData(const QMimeData* source) const {
    return namesLocalFiles(*source) || QPlainTextEdit::canInsertFromMimeData(source);
}

// All the files or none: a story with only some of them would look whole.
void StoryField::insertFromMimeData(const QMimeData* source) {
    if (!namesLocalFiles(*source)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QStringList texts;
    for (const QUrl& url : source->urls()) {
        try {
            texts.append(
                asStoryText(StoryFile::readText(FieldText::fromWidget(url.toLocalFile()))));
        } catch (const std::exception& error) {
            refuseFile(FieldText::toWidget(error.what()));
            return;
        }
    }
    insertPlainText(texts.join(u'\n'));
}

void StoryField::refuseFile(const QString& reason) {
    QMessageBox box(QMessageBox::Warning, tr("Not dropped"),
                    tr("Only a text file in UTF-8 of at most 256 MiB can be put into the story."),
                    QMessageBox::Ok, window());
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(reason);
    // A path may hold "<" and "&"; show it as it is, not as markup.
    if (auto* reasonLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        reasonLabel->setTextFormat(Qt::PlainText);
    }
    (void)box.exec();
}

}  // namespace tessaril
