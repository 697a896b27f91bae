#include "app/gui/BriefsWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <exception>

#include "app/common/LanguageTag.h"
#include "app/common/OutcomeMessage.h"
#include "app/common/SettingsFile.h"
#include "app/gui/AboutBox.h"
#include "app/gui/DialogLayout.h"
#include "app/gui/DocumentChooser.h"
#include "app/gui/FieldText.h"
#include "app/gui/NewPageChooser.h"
#include "app/gui/PathLabel.h"
#include "app/gui/ProgramIcon.h"
#include "app/gui/SpellCheckedLineEdit.h"
#include "app/gui/SpellChecker.h"
#include "app/gui/StoryField.h"
#include "core/addBrief.h"
#include "core/startFeed.h"
#include "core/startPage.h"
#include "core/undoLastAdd.h"

namespace tessaril {
namespace {

constexpr std::string_view kSettingsWriteFailedText = "Failed to open .ini file for writing.";
constexpr std::string_view kViewPageTitle = "View Page";
constexpr std::string_view kUndoTitle = "Undo Last Add";
constexpr std::string_view kUndoOverTypedText =
    "Undo puts the last brief added back into the fields, in place of the text typed there. "
    "Undo the last Add?";
constexpr std::string_view kNoPageText = "There is no page to view yet: add a brief first.";
constexpr std::string_view kNoBrowserText = "No browser could be started to show the page.";

const QSize kClientSize(366, 278);

}  // namespace

BriefsWindow::BriefsWindow(std::string settingsFilePath, DocumentStore& store, OpenUrl openUrl,
                           QWidget* parent)
    : QDialog(parent, kDialogFrame),
      outputPath_(SettingsFile::kStartOutputPath),
      settingsFilePath_(std::move(settingsFilePath)),
      store_(store),
      openUrl_(std::move(openUrl)) {
    setWindowTitle(QStringLiteral("Tessaril"));
    createControls();
    createWindowMenu();
}

// The fields outlive the members, so they let go of the checker first.
BriefsWindow::~BriefsWindow() {
    headline_->setSpellChecker(nullptr);
    byline_->setSpellChecker(nullptr);
    story_->setSpellChecker(nullptr);
}

void BriefsWindow::createControls() {
    DialogLayout layout(*this, kClientSize);

    add_ = layout.addButton("add", QStringLiteral("Add"), {39, 257, 72, 14});
    add_->setDefault(true);
    exit_ = layout.addButton("exit", QStringLiteral("Exit"), {145, 257, 72, 14});
    headline_ = layout.add<SpellCheckedLineEdit>("headline", {7, 17, 352, 12});
    story_ = layout.add<StoryField>("story", {7, 71, 352, 167});
    story_->setTabChangesFocus(true);
    story_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    story_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    story_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    headlineLabel_ = layout.addLabel("headlineLabel", QStringLiteral("Headline:"), {7, 7, 158, 8});
    byline_ = layout.add<SpellCheckedLineEdit>("byline", {7, 44, 352, 12});
    bylineLabel_ = layout.addLabel("bylineLabel", QStringLiteral("Byline:"), {7, 34, 158, 8});
    storyLabel_ = layout.addLabel("storyLabel", QStringLiteral("Story:"), {7, 61, 158, 8});
    note_ = layout.addLabel("note", QString(), {167, 61, 192, 8});
    note_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    file_ = layout.addButton("file", QStringLiteral("File..."), {251, 257, 72, 14});
    path_ = layout.add<PathLabel>("path", {7, 241, 352, 11});
    path_->setAlignment(Qt::AlignCenter);
    path_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    showOutputPath();

    // The labels name their fields for screen readers; they carry no shortcut.
    headlineLabel_->setBuddy(headline_);
    bylineLabel_->setBuddy(byline_);
    storyLabel_->setBuddy(story_);

    // The labels take no focus, so Tab visits only these.
    QWidget::setTabOrder(add_, exit_);
    QWidget::setTabOrder(exit_, headline_);
    QWidget::setTabOrder(headline_, story_);
    QWidget::setTabOrder(story_, byline_);
    QWidget::setTabOrder(byline_, file_);

    connect(add_, &QPushButton::clicked, this, &BriefsWindow::onAdd);
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
    connect(file_, &QPushButton::clicked, this, &BriefsWindow::onFile);
    connect(headline_, &QLineEdit::textChanged, this, &BriefsWindow::briefEdited);
    connect(byline_, &QLineEdit::textChanged, this, &BriefsWindow::briefEdited);
    connect(story_, &QPlainTextEdit::textChanged, this, &BriefsWindow::briefEdited);
}

// The window's own commands. The desktop keeps the title bar's menu to itself,
// so this opens as the window's context menu.
void BriefsWindow::createWindowMenu() {
    windowMenu_ = new QMenu(this);
    windowMenu_->setObjectName(QStringLiteral("windowMenu"));
    windowMenu_->addAction(QStringLiteral("&New Page..."), this, &BriefsWindow::onNewPage)
        ->setObjectName(QStringLiteral("newPage"));
    windowMenu_->addAction(QStringLiteral("&View Page"), this, &BriefsWindow::onViewPage);
    windowMenu_->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    undoLastAdd_ =
        windowMenu_->addAction(QStringLiteral("&Undo Last Add"), this, &BriefsWindow::onUndo);
    undoLastAdd_->setObjectName(QStringLiteral("undoLastAdd"));
    undoLastAdd_->setShortcut(QKeySequence::Undo);
    undoLastAdd_->setShortcutVisibleInContextMenu(true);
    undoLastAdd_->setEnabled(false);
    startFeed_ =
        windowMenu_->addAction(QStringLiteral("Start &Feed"), this, &BriefsWindow::onStartFeed);
    startFeed_->setObjectName(QStringLiteral("startFeed"));
    // Offered only while the document has an Add to undo, and no feed yet;
    // asked as the menu opens, since another copy may have changed either.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        undoLastAdd_->setEnabled(store_.hasUndo(outputPath_));
        startFeed_->setEnabled(!store_.hasFeed(outputPath_));
    });
    // A text field that has the focus takes Ctrl+Z for itself first.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] {
        if (store_.hasUndo(outputPath_)) {
            onUndo();
        } else {
            QApplication::beep();
        }
    });
    windowMenu_->addSeparator();
    windowMenu_->addAction(QStringLiteral("&About Tessaril..."), this, &BriefsWindow::showAbout);
}

void BriefsWindow::showAbout() {
    AboutBox about(this);
    (void)about.exec();
}

// Requests that reach the window come from the form itself or from a control
// with no menu of its own; the fields answer with their editing menus.
void BriefsWindow::contextMenuEvent(QContextMenuEvent* event) {
    windowMenu_->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : mapToGlobal(QPoint(0, 0)));
}

void BriefsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        requestContextMenuFromKeyboard();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Shift+F10 asks for a context menu as the Menu key does, but Qt does not
// turn it into a request: ask the focused control, as Qt does for the Menu key.
void BriefsWindow::requestContextMenuFromKeyboard() {
    QWidget* target = focusWidget() != nullptr ? focusWidget() : this;
    const QPoint position = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
    QCoreApplication::sendEvent(target, &request);
}

// The window is shown again after being minimised, say; the settings are
// read only at the first show.
void BriefsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        prepareFirstShow();
    }
}

// The show event comes before the window is on the screen, so a warning
// about the settings comes before the form.
void BriefsWindow::prepareFirstShow() {
    setWindowIcon(programIcon());
    try {
        outputPath_ = SettingsFile::readOutputPath(settingsFilePath_);
    } catch (const std::system_error& error) {
        showWarning(Wording::kSettingsReadFailedText, Wording::kOpenFailedTitle,
                    settingsFilePath_ + ": " + error.code().message());
    } catch (const std::exception& error) {
        showWarning(Wording::kSettingsReadFailedText, Wording::kOpenFailedTitle,
                    aboutFile(settingsFilePath_, error.what()));
    }
    showOutputPath();
    add_->setFocus();
    QTimer::singleShot(0, this, &BriefsWindow::startSpellChecking);
}

void BriefsWindow::startSpellChecking() {
    spelling_ = SpellChecker::forUserLanguage();
    headline_->setSpellChecker(spelling_.get());
    byline_->setSpellChecker(spelling_.get());
    story_->setSpellChecker(spelling_.get());
}

Brief BriefsWindow::typedBrief() const {
    return {FieldText::fromWidget(headline_->text()), FieldText::fromWidget(byline_->text()),
            FieldText::storyFromWidget(story_->document()->toRawText())};
}

void BriefsWindow::clearBrief() {
    byline_->clear();
    headline_->clear();
    story_->clear();
}

void BriefsWindow::showBrief(const Brief& brief) {
    headline_->setText(FieldText::toWidget(brief.headline));
    byline_->setText(FieldText::toWidget(brief.byline));
    story_->setPlainText(FieldText::storyToWidget(brief.story));
}

void BriefsWindow::showNote(const QString& note, const QString& detail) {
    note_->setText(note);
    note_->setToolTip(detail);
    note_->setAccessibleDescription(detail);
}

void BriefsWindow::showOutputPath() {
    path_->setPath(FieldText::toWidget(outputPath_));
}

void BriefsWindow::showWarning(std::string_view text, std::string_view title,
                               std::string_view detail) {
    showMessage(QMessageBox::Warning, text, title, detail);
}

void BriefsWindow::showMessage(QMessageBox::Icon icon, std::string_view text,
                               std::string_view title, std::string_view detail) {
    QMessageBox box(icon, FieldText::toWidget(title), FieldText::toWidget(text), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    if (!detail.empty()) {
        box.setInformativeText(FieldText::toWidget(detail));
        // A path may hold "<" and "&"; show it as typed, not as markup.
        if (auto* detailLabel =
                box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            detailLabel->setTextFormat(Qt::PlainText);
        }
    }
    (void)box.exec();
}

// Whatever goes wrong, the document keeps its old bytes and the form the typed
// text, so the user can try again.
void BriefsWindow::onAdd() {
    const Brief brief = typedBrief();
    if (brief.isEmpty()) {
        showWarning(Wording::kEmptyBriefText, Wording::kEmptyBriefTitle,
                    Wording::kEmptyBriefReason);
        return;
    }
    try {
        Outcome outcome;
        {
            // Another copy's Add may keep this one waiting for a few seconds.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            outcome = addBrief(brief, outputPath_, store_);
        }
        if (outcome.kind == Outcome::Kind::Done) {
            clearBrief();
            Q_EMIT briefReplaced();
        }
        showOutcome(Operation::Add, outcome);
    } catch (const std::exception& error) {
        // Out of memory, say: the document is only ever replaced whole.
        showWarning(Wording::kSaveFailedText, Wording::kSaveFailedTitle, error.what());
    }
}

void BriefsWindow::showOutcome(Operation operation, const Outcome& outcome) {
    showOutcome(operation, outcome, outputPath_);
}

void BriefsWindow::showOutcome(Operation operation, const Outcome& outcome,
                               const std::string& document) {
    if (const std::optional<OutcomeMessage> message =
            outcomeMessage(operation, outcome, document, FrontEnd::Window)) {
        showMessage(message->severity == OutcomeMessage::Severity::Information
                        ? QMessageBox::Information
                        : QMessageBox::Warning,
                    message->text, message->title, message->detail);
    }
}

void BriefsWindow::onUndo() {
    if (!typedBrief().isEmpty() &&
        QMessageBox::question(this, FieldText::toWidget(kUndoTitle),
                              FieldText::toWidget(kUndoOverTypedText)) != QMessageBox::Yes) {
        return;
    }
    try {
        Outcome outcome;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            outcome = undoLastAdd(outputPath_, store_);
        }
        if (outcome.kind == Outcome::Kind::Done) {
            showBrief(outcome.undoneBrief);
            Q_EMIT briefReplaced();
        }
        showOutcome(Operation::Undo, outcome);
    } catch (const std::exception& error) {
        showWarning(Wording::kUndoFailedTitle, Wording::kUndoFailedTitle, error.what());
    }
}

void BriefsWindow::onStartFeed() {
    try {
        showOutcome(Operation::StartFeed, startFeed(outputPath_, store_));
    } catch (const std::exception& error) {
        showWarning(Wording::kFeedNotStartedTitle, Wording::kFeedNotStartedTitle, error.what());
    }
}

// File...: a confirmed choice becomes the output path, with the typed text
// kept; then, confirmed or cancelled, the output path is stored.
void BriefsWindow::onFile() {
    if (std::optional<std::string> chosen = chooseDocument(*this, outputPath_)) {
        outputPath_ = std::move(*chosen);
        showOutputPath();
    }
    storeOutputPath();
}

void BriefsWindow::storeOutputPath() {
    try {
        SettingsFile::writeOutputPath(settingsFilePath_, outputPath_);
    } catch (const std::exception& error) {
        showWarning(kSettingsWriteFailedText, Wording::kOpenFailedTitle,
                    aboutFile(settingsFilePath_, error.what()));
    }
}

// The typed text stays, for the new page's first Add.
void BriefsWindow::onNewPage() {
    const std::optional<NewPageChoice> chosen = chooseNewPage(*this, outputPath_);
    if (!chosen) {
        return;
    }
    try {
        const Outcome outcome =
            startPage(chosen->title, LanguageTag::ofUser(), chosen->path, store_);
        if (outcome.kind == Outcome::Kind::Done) {
            outputPath_ = chosen->path;
            showOutputPath();
            storeOutputPath();
        }
        showOutcome(Operation::NewPage, outcome, chosen->path);
    } catch (const std::exception& error) {
        showWarning(Wording::kPageNotStartedTitle, Wording::kPageNotStartedTitle, error.what());
    }
}

// View Page: the document as Add left it, in the user's browser. A relative
// path names a file in the working folder, which the browser does not share.
void BriefsWindow::onViewPage() {
    const QString page = QFileInfo(FieldText::toWidget(outputPath_)).absoluteFilePath();
    if (!QFileInfo::exists(page)) {
        showWarning(kNoPageText, kViewPageTitle, FieldText::fromWidget(page));
        return;
    }
    if (!openUrl_(QUrl::fromLocalFile(page))) {
        showWarning(kNoBrowserText, kViewPageTitle, FieldText::fromWidget(page));
    }
}

}  // namespace tessaril
