#include "app/gui/DocumentChooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "app/gui/FieldText.h"

namespace tessaril {

void configureDocumentChooser(QFileDialog& chooser, const std::string& currentDocument) {
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("htm"));
    chooser.setNameFilter(QCoreApplication::translate("tessaril::DocumentChooser", "HTML (*.htm)"));
    // A relative path names a file in the working folder, as Add reads it.
    const QFileInfo document(FieldText::toWidget(currentDocument));
    chooser.setDirectory(document.absolutePath());
    // The chooser cannot open in a folder that is gone (an unplugged disk, say)
    // and falls back to another; the whole path keeps Enter on the document.
    chooser.selectFile(document.absoluteDir().exists() ? document.fileName()
                                                       : document.absoluteFilePath());
}

std::optional<std::string> chooseDocument(QWidget& owner, const std::string& currentDocument) {
    QFileDialog chooser(&owner);
    configureDocumentChooser(chooser, currentDocument);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FieldText::fromWidget(chooser.selectedFiles().first());
}

}  // namespace tessaril
