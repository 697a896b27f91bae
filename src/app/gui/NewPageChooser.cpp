/*
 * Asks for a new page's file and then its title, in two modal dialogs, and returns both answers
 * without creating anything. The chosen path feeds the second dialog, whose offered title is
 * derived from it. Each helper returns nullopt on cancel, and chooseNewPage() passes that on at
 * once, so a caller gets both answers or none.
 */
#include "app/gui/NewPageChooser.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/FieldText.h"

namespace tessaril {
namespace {

std::optional<QString> choosePath(QWidget& owner, const std::string& currentDocument) {
    // A free function has no tr() of its own, so the context is spelt out; it must stay the same
    // as in the translation files, or the text shows untranslated.
    QFileDialog chooser(&owner,
                        QCoreApplication::translate("tessaril::NewPageChooser", "New Page"));
    // Qt wants this option set before the dialog's other properties.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("htm"));
    chooser.setNameFilter(QCoreApplication::translate("tessaril::NewPageChooser", "HTML (*.htm)"));
    chooser.setLabelText(QFileDialog::Accept,
                         QCoreApplication::translate("tessaril::NewPageChooser", "&Create"));
    // A relative path names a file in the working folder, as Add reads it.
    chooser.setDirectory(QFileInfo(FieldText::toWidget(currentDocument)).absolutePath());
    // The check for an empty list guards first(), which needs at least one entry.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return chooser.selectedFiles().first();
}

std::optional<QString> askTitle(QWidget& owner, const QString& offered) {
    QDialog dialog(&owner);
    dialog.setWindowTitle(QCoreApplication::translate("tessaril::NewPageChooser", "New Page"));
    auto* title = new QLineEdit(offered, &dialog);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setMinimumWidth(title->fontMetrics().averageCharWidth() * 40);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QCoreApplication::translate("tessaril::NewPageChooser", "&Title:"), title);
    layout->addRow(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // A page's title may not be blank: it names the page in tabs, bookmarks
    // and feed readers.
    const auto offerOk = [title, ok] { ok->setEnabled(!title->text().trimmed().isEmpty()); };
    // Run once by hand, because textChanged does not report the text given to the constructor: a
    // blank offered title must start with OK disabled.
    offerOk();
    QObject::connect(title, &QLineEdit::textChanged, &dialog, offerOk);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    title->selectAll();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Trimming serves only the blank test; spaces around the title are returned as typed.
    return title->text();
}

}  // namespace

std::optional<NewPageChoice> chooseNewPage(QWidget& owner, const std::string& currentDocument) {
    const std::optional<QString> path = choosePath(owner, currentDocument);
    if (!path) {
        return std::nullopt;
    }
    // Only the last suffix is dropped: "spring.2.htm" offers "spring.2", and ".htm" offers an
    // empty title, which has to be filled in before OK works.
    const std::optional<QString> title = askTitle(owner, QFileInfo(*path).completeBaseName());
    if (!title) {
        return std::nullopt;
    }
    return NewPageChoice{FieldText::fromWidget(*path), FieldText::fromWidget(*title)};
}

}  // namespace tessaril
