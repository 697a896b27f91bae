#include "app/gui/BriefsWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>
#include <iostream>

#include "app/common/LanguageTag.h"
#include "app/common/OutcomeMessage.h"
#include "app/common/SettingsFile.h"
#include "app/gui/AboutBox.h"
#include "app/gui/BriefsFormLayout.h"
#include "app/gui/DocumentChooser.h"
#include "app/gui/FieldText.h"
#include "app/gui/NewPageChooser.h"
#include "app/gui/PathLabel.h"
#include "app/gui/ProgramIcon.h"
#include "app/gui/SharedWording.h"
#include "app/gui/SpellCheckedLineEdit.h"
#include "app/gui/SpellChecker.h"
#include "app/gui/StoryField.h"
#include "app/gui/WindowPlace.h"
#include "core/addBrief.h"
#include "core/startFeed.h"
#include "core/startPage.h"
#include "core/undoLastAdd.h"
#include "store/DocumentLock.h"

namespace tessaril {

BriefsWindow::BriefsWindow(std::string settingsFilePath, DocumentStore& store, OpenUrl openUrl,
                           QWidget* parent)
    : QDialog(parent, Qt::Window),
      outputPath_(SettingsFile::kStartOutputPath),
      settingsFilePath_(std::move(settingsFilePath)),
      store_(store),
      openUrl_(std::move(openUrl)) {
    setWindowTitle(tr("Tessaril"));
    createControls();
    createWindowMenu();
    (void)WindowPlace::restore(*this);
}

// The fields outlive the members, so they let go of the checker first. A
// dictionary still loading is waited for, so that it is freed here.
BriefsWindow::~BriefsWindow() {
    spellingLoad_.disconnect(this);
    spellingLoad_.waitForFinished();
    headline_->setSpellChecker(nullptr);
    byline_->setSpellChecker(nullptr);
    story_->setSpellChecker(nullptr);
}

void BriefsWindow::createControls() {
    add_ = addControl<QPushButton>("add");
    add_->setText(tr("&Add"));
    add_->setDefault(true);
    exit_ = addControl<QPushButton>("exit");
    exit_->setText(tr("E&xit"));
    headline_ = addControl<SpellCheckedLineEdit>("headline");
    story_ = addControl<StoryField>("story");
    story_->setTabChangesFocus(true);
    story_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    story_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    story_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    headlineLabel_ = addLabel("headlineLabel", tr("&Headline:"));
    byline_ = addControl<SpellCheckedLineEdit>("byline");
    bylineLabel_ = addLabel("bylineLabel", tr("&Byline:"));
    storyLabel_ = addLabel("storyLabel", tr("&Story:"));
    note_ = addLabel("note", QString());
    note_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    file_ = addControl<QPushButton>("file");
    file_->setText(tr("&File..."));
    path_ = addControl<PathLabel>("path");
    path_->setAlignment(Qt::AlignCenter);
    path_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    showOutputPath();
    waitNote_ = addLabel("waitNote",
                         tr("Waiting for another copy of Tessaril to finish with the document..."));
    waitNote_->setAlignment(Qt::AlignCenter);
    waitNote_->hide();
    // The window menu, as the desktop's own menu button shows it. It stays out
    // of the Tab order, which is the form's; Shift+F10 and the Menu key open
    // the same menu from the keyboard.
    menuButton_ = addControl<QToolButton>("menuButton");
    menuButton_->setIcon(QIcon::fromTheme(QStringLiteral("open-menu"),
                                          QIcon::fromTheme(QStringLiteral("open-menu-symbolic"))));
    menuButton_->setText(tr("Menu"));
    menuButton_->setAccessibleName(menuButton_->text());
    menuButton_->setToolTip(menuButton_->text());
    menuButton_->setToolButtonStyle(menuButton_->icon().isNull() ? Qt::ToolButtonTextOnly
                                                                 : Qt::ToolButtonIconOnly);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setFocusPolicy(Qt::NoFocus);

    // The labels name their fields for screen readers, and their Alt keys
    // (Alt+H, Alt+B, Alt+S) go to them; the buttons' are Alt+A, Alt+X, Alt+F.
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
    for (QWidget* field : std::initializer_list<QWidget*>{headline_, byline_, story_}) {
        field->installEventFilter(this);
    }
    connect(headline_, &QLineEdit::textChanged, this, &BriefsWindow::briefEdited);
    connect(byline_, &QLineEdit::textChanged, this, &BriefsWindow::briefEdited);
    connect(story_, &QPlainTextEdit::textChanged, this, &BriefsWindow::briefEdited);

    (void)layOutBriefsForm(
        *this, {headlineLabel_, headline_, bylineLabel_, byline_, storyLabel_, note_, story_, path_,
                waitNote_, add_, exit_, file_, menuButton_});
}

// Static text, shown as it is: no markup.
QLabel* BriefsWindow::addLabel(const char* name, const QString& text) {
    auto* label = addControl<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// The window's own commands. The desktop keeps the title bar's menu to itself,
// so this opens from the menu button and as the window's context menu.
void BriefsWindow::createWindowMenu() {
    windowMenu_ = new QMenu(this);
    menuButton_->setMenu(windowMenu_);
    windowMenu_->setObjectName(QStringLiteral("windowMenu"));
    windowMenu_->addAction(tr("&New Page..."), this, &BriefsWindow::onNewPage)
        ->setObjectName(QStringLiteral("newPage"));
    windowMenu_->addAction(tr("&View Page"), this, &BriefsWindow::onViewPage);
    windowMenu_->addAction(tr("&Close"), this, &QWidget::close);
    undoLastAdd_ = windowMenu_->addAction(tr("&Undo Last Add"), this, &BriefsWindow::onUndo);
    undoLastAdd_->setObjectName(QStringLiteral("undoLastAdd"));
    undoLastAdd_->setShortcut(QKeySequence::Undo);
    undoLastAdd_->setShortcutVisibleInContextMenu(true);
    undoLastAdd_->setEnabled(false);
    startFeed_ = windowMenu_->addAction(tr("Start &Feed"), this, &BriefsWindow::onStartFeed);
    startFeed_->setObjectName(QStringLiteral("startFeed"));
    // Offered only while the document has an Add to undo, and no feed yet;
    // asked as the menu opens, since another copy may have changed either.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        undoLastAdd_->setEnabled(store_.hasUndo(outputPath_));
        startFeed_->setEnabled(!store_.hasFeed(outputPath_));
    });
    // A text field that has the focus takes Ctrl+Z for itself first, while it
    // has typing to undo (see eventFilter).
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] {
        if (store_.hasUndo(outputPath_)) {
            onUndo();
        } else {
            QApplication::beep();
        }
    });
    windowMenu_->addSeparator();
    windowMenu_->addAction(tr("&About Tessaril..."), this, &BriefsWindow::showAbout);
}

void BriefsWindow::showAbout() {
    AboutBox about(this);
    (void)about.exec();
}

// Requests that reach the window come from the form itself or from a control
// with no menu of its own; the fields answer with their editing menus. From
// the keyboard the menu opens under the control that has the focus.
void BriefsWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (waiting_) {
        return;
    }
    if (event->reason() == QContextMenuEvent::Mouse) {
        windowMenu_->popup(event->globalPos());
        return;
    }
    const QWidget* focus = focusWidget();
    windowMenu_->popup(focus != nullptr ? focus->mapToGlobal(QPoint(0, focus->height()))
                                        : mapToGlobal(QPoint(0, 0)));
}

// Ctrl+Z in a field with no typing of its own to undo, as right after an Add
// or at the start, is the window's: it undoes the last Add.
bool BriefsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        const bool fieldCanUndo = watched == story_
                                      ? story_->document()->isUndoAvailable()
                                      : static_cast<QLineEdit*>(watched)->isUndoAvailable();
        if (!fieldCanUndo) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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

// However the window ends, its size and place are kept for the next start; a
// window that cannot keep them still ends.
void BriefsWindow::done(int result) {
    // The operation that waits for another copy finishes first; the close box
    // and Escape do nothing meanwhile.
    if (waiting_) {
        return;
    }
    try {
        WindowPlace::keep(*this);
    } catch (const std::exception& error) {
        std::cerr << "tessaril: "
                  << tr("the window's size and place were not kept: %1")
                         .arg(QString::fromLocal8Bit(error.what()))
                         .toLocal8Bit()
                         .constData()
                  << '\n';
    }
    QDialog::done(result);
}

// The show event comes before the window is on the screen, so a warning
// about the settings comes before the form.
void BriefsWindow::prepareFirstShow() {
    setWindowIcon(programIcon());
    try {
        outputPath_ = SettingsFile::readOutputPath(settingsFilePath_);
    } catch (const std::system_error& error) {
        showWarning(shownWording(Wording::kSettingsReadFailedText),
                    shownWording(Wording::kOpenFailedTitle),
                    settingsFilePath_ + ": " + error.code().message());
    } catch (const std::exception& error) {
        showWarning(shownWording(Wording::kSettingsReadFailedText),
                    shownWording(Wording::kOpenFailedTitle),
                    aboutFile(settingsFilePath_, error.what()));
    }
    showOutputPath();
    add_->setFocus();
    QTimer::singleShot(0, this, &BriefsWindow::startSpellChecking);
}

// A dictionary takes tens of milliseconds to load: it loads on a thread of
// its own, so that the form takes typing at once, and the fields are checked
// from when it is there.
void BriefsWindow::startSpellChecking() {
    connect(&spellingLoad_, &QFutureWatcher<std::shared_ptr<SpellChecker>>::finished, this,
            [this] { useSpellChecker(spellingLoad_.result()); });
    QThread* const windowThread = thread();
    spellingLoad_.setFuture(QtConcurrent::run([windowThread] {
        std::shared_ptr<SpellChecker> checker = SpellChecker::forUserLanguage();
        if (checker) {
            checker->moveToThread(windowThread);
        }
        return checker;
    }));
}

void BriefsWindow::useSpellChecker(std::shared_ptr<SpellChecker> checker) {
    spelling_ = std::move(checker);
    headline_->setSpellChecker(spelling_.get());
    byline_->setSpellChecker(spelling_.get());
    story_->setSpellChecker(spelling_.get());
}

Brief BriefsWindow::typedBrief() const {
    return {FieldText::fromWidget(headline_->text()), FieldText::fromWidget(byline_->text()),
            FieldText::storyFromWidget(story_->document()->toRawText())};
}

// The fields as the next brief starts: empty, with no typing to undo, so
// that Ctrl+Z undoes the Add; the next brief starts at the headline.
void BriefsWindow::startNextBrief() {
    byline_->setText(QString());
    headline_->setText(QString());
    story_->clear();
    headline_->setFocus();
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

void BriefsWindow::showWarning(const QString& text, const QString& title, std::string_view detail) {
    showMessage(QMessageBox::Warning, text, title, detail);
}

// The detail names files and gives the system's reasons, shown as they are.
void BriefsWindow::showMessage(QMessageBox::Icon icon, const QString& text, const QString& title,
                               std::string_view detail) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    if (!detail.empty()) {
        box.setInformativeText(shownWording(detail));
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
    if (waiting_) {
        return;
    }
    const Brief brief = typedBrief();
    if (brief.isEmpty()) {
        showWarning(shownWording(Wording::kEmptyBriefText), shownWording(Wording::kEmptyBriefTitle),
                    Wording::kEmptyBriefReason);
        return;
    }
    try {
        const Outcome outcome =
            whenTheDocumentIsFree([&] { return addBrief(brief, outputPath_, store_); });
        if (outcome.kind == Outcome::Kind::Done) {
            startNextBrief();
            Q_EMIT briefReplaced();
        }
        showOutcome(Operation::Add, outcome);
    } catch (const std::exception& error) {
        // Out of memory, say: the document is only ever replaced whole.
        showWarning(shownWording(Wording::kSaveFailedText), shownWording(Wording::kSaveFailedTitle),
                    error.what());
    }
}

// The store is asked not to wait for another copy (see main.cpp): the window
// waits itself, trying again between its own events, so that it repaints and
// can be moved, resized and minimized meanwhile. Its form takes no input then,
// and a note says what it waits for.
Outcome BriefsWindow::whenTheDocumentIsFree(const std::function<Outcome()>& operation) {
    Outcome outcome;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        outcome = operation();
    }
    if (outcome.kind != Outcome::Kind::Busy) {
        return outcome;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kBusyWait;
    showWaiting(true);
    const auto stopWaiting = qScopeGuard([this] { showWaiting(false); });
    while (outcome.kind == Outcome::Kind::Busy && std::chrono::steady_clock::now() < giveUp &&
           runEventsForAMoment()) {
        outcome = operation();
    }
    return outcome;
}

// False when the application quits meanwhile, which ends every event loop.
bool BriefsWindow::runEventsForAMoment() {
    constexpr std::chrono::milliseconds kMoment{20};
    QEventLoop loop;
    QTimer::singleShot(kMoment, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 1;
}

void BriefsWindow::showWaiting(bool waiting) {
    waiting_ = waiting;
    if (waiting) {
        focusBeforeWaiting_ = focusWidget();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{headline_, byline_, story_, add_, exit_,
                                                            file_, menuButton_}) {
        control->setEnabled(!waiting);
    }
    waitNote_->setVisible(waiting);
    if (waiting) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
        if (focusBeforeWaiting_ != nullptr) {
            focusBeforeWaiting_->setFocus();
        }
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
                    shownWording(message->text), shownWording(message->title), message->detail);
    }
}

void BriefsWindow::onUndo() {
    if (waiting_) {
        return;
    }
    if (!typedBrief().isEmpty() &&
        QMessageBox::question(this, tr("Undo Last Add"),
                              tr("Undo puts the last brief added back into the fields, in place of "
                                 "the text typed there. Undo the last Add?")) != QMessageBox::Yes) {
        return;
    }
    try {
        const Outcome outcome =
            whenTheDocumentIsFree([this] { return undoLastAdd(outputPath_, store_); });
        if (outcome.kind == Outcome::Kind::Done) {
            showBrief(outcome.undoneBrief);
            Q_EMIT briefReplaced();
        }
        showOutcome(Operation::Undo, outcome);
    } catch (const std::exception& error) {
        showWarning(shownWording(Wording::kUndoFailedTitle),
                    shownWording(Wording::kUndoFailedTitle), error.what());
    }
}

void BriefsWindow::onStartFeed() {
    if (waiting_) {
        return;
    }
    try {
        showOutcome(Operation::StartFeed,
                    whenTheDocumentIsFree([this] { return startFeed(outputPath_, store_); }));
    } catch (const std::exception& error) {
        showWarning(shownWording(Wording::kFeedNotStartedTitle),
                    shownWording(Wording::kFeedNotStartedTitle), error.what());
    }
}

// File...: a confirmed choice becomes the output path, with the typed text
// kept; then, confirmed or cancelled, the output path is stored.
void BriefsWindow::onFile() {
    if (waiting_) {
        return;
    }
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
        showWarning(tr("Failed to open .ini file for writing."),
                    shownWording(Wording::kOpenFailedTitle),
                    aboutFile(settingsFilePath_, error.what()));
    }
}

// The typed text stays, for the new page's first Add.
void BriefsWindow::onNewPage() {
    if (waiting_) {
        return;
    }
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
        showWarning(shownWording(Wording::kPageNotStartedTitle),
                    shownWording(Wording::kPageNotStartedTitle), error.what());
    }
}

// View Page: the document as Add left it, in the user's browser. A relative
// path names a file in the working folder, which the browser does not share.
void BriefsWindow::onViewPage() {
    const QString page = QFileInfo(FieldText::toWidget(outputPath_)).absoluteFilePath();
    if (!QFileInfo::exists(page)) {
        showWarning(tr("There is no page to view yet: add a brief first."), tr("View Page"),
                    FieldText::fromWidget(page));
        return;
    }
    if (!openUrl_(QUrl::fromLocalFile(page))) {
        showWarning(tr("No browser could be started to show the page."), tr("View Page"),
                    FieldText::fromWidget(page));
    }
}

}  // namespace tessaril
