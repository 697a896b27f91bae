#include "app/gui/FieldText.h"

#include <QByteArrayView>

namespace tessaril::FieldText {

QString toWidget(std::string_view text) {
    return QString::fromLocal8Bit(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string fromWidget(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

QString storyToWidget(std::string_view story) {
    return toWidget(story).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Takes the editor's raw text: its line ends are paragraph or line separators,
// and the plain-text form would also turn no-break spaces into spaces.
std::string storyFromWidget(const QString& rawText) {
    QString text = rawText;
    text.replace(QChar::ParagraphSeparator, QChar::LineFeed)
        .replace(QChar::LineSeparator, QChar::LineFeed)
        .replace(QChar::LineFeed, QStringLiteral("\r\n"));
    return fromWidget(text);
}

}  // namespace tessaril::FieldText
