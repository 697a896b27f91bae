/*
 * Sets up and runs the dialog that picks the document, and hands back its path.
 */
#include "ui/DocumentChooser.h"

#include <QFileDialog>

namespace tessaril {

void configureDocumentChooser(QFileDialog& chooser) {
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    // AcceptOpen only sets the dialog's style; AnyFile is what lets a name without a file through.
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("htm"));
    chooser.setNameFilter(QStringLiteral("HTML (*.htm)"));
    chooser.selectFile(QStringLiteral("briefs.htm"));
}

std::optional<std::string> chooseDocument(QWidget& owner) {
    QFileDialog chooser(&owner);
    configureDocumentChooser(chooser);
    // An accepted dialog without a selection counts as cancelled, so first() below has an entry.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return chooser.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace tessaril
