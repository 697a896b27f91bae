#pragma once

#include <QDesktopServices>
#include <QDialog>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/common/OutcomeMessage.h"
#include "core/Brief.h"
#include "core/DocumentStore.h"
#include "core/Outcome.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace tessaril {

class PathLabel;
class SpellCheckedLineEdit;
class SpellChecker;
class StoryField;

// The main window: a form for a brief's headline, byline and story, the path
// of the document that Add merges into, and the buttons Add, Exit and
// File.... A normal top-level window, resizable and minimizable, that opens
// where it was last closed. Exit ends it Accepted, Escape and the close box
// Rejected; shown with show(), it is modal to nothing, with exec() to the
// application.
class BriefsWindow : public QDialog {
    Q_OBJECT

public:
    // Starts the user's own program for a URL: true when one was started.
    using OpenUrl = std::function<bool(const QUrl&)>;

    // The settings file gives the output path when the window first shows, and
    // File... stores a new one there. View Page shows the document through
    // `openUrl`.
    BriefsWindow(std::string settingsFilePath, DocumentStore& store,
                 OpenUrl openUrl = QDesktopServices::openUrl, QWidget* parent = nullptr);
    ~BriefsWindow() override;

    // The brief as typed into the fields: what Add takes.
    [[nodiscard]] Brief typedBrief() const;

    // The document that Add merges into, as the path label shows it.
    [[nodiscard]] const std::string& outputPath() const { return outputPath_; }

    // Keeps the window's size and place, then ends it.
    void done(int result) override;

    // Puts `brief` into the fields in place of what they hold.
    void showBrief(const Brief& brief);

    // A short note beside the Story label, such as that a draft was put back,
    // with more in its tooltip; an empty note takes it away.
    void showNote(const QString& note, const QString& detail = {});

Q_SIGNALS:
    // The text in the fields changed, by typing or otherwise.
    void briefEdited();
    // An Add emptied the fields, or an Undo put its brief into them: what they
    // hold now is no typing in progress.
    void briefReplaced();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Control>
    Control* addControl(const char* name) {
        auto* control = new Control(this);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }
    QLabel* addLabel(const char* name, const QString& text);
    void createControls();
    void createWindowMenu();
    void requestContextMenuFromKeyboard();
    void showAbout();
    void prepareFirstShow();
    void startNextBrief();
    // Once the window is up: the dictionary takes a moment to load.
    void startSpellChecking();
    void useSpellChecker(std::shared_ptr<SpellChecker> checker);
    void showOutputPath();
    void showWarning(const QString& text, const QString& title, std::string_view detail = {});
    void showMessage(QMessageBox::Icon icon, const QString& text, const QString& title,
                     std::string_view detail);
    // What the outcome says of `document`, by default the output path.
    void showOutcome(Operation operation, const Outcome& outcome);
    void showOutcome(Operation operation, const Outcome& outcome, const std::string& document);
    // Runs `operation`, and while another copy holds the document, runs it
    // again every moment for up to kBusyWait, the window answering meanwhile.
    Outcome whenTheDocumentIsFree(const std::function<Outcome()>& operation);
    static bool runEventsForAMoment();
    void showWaiting(bool waiting);

    void onAdd();
    void onFile();
    // New Page: a page started where no file is, which becomes the document.
    void onNewPage();
    // Keeps the output path in the settings file, for the next start and for
    // tessaril-add.
    void storeOutputPath();
    void onViewPage();
    // Undo Last Add, from the window menu or Ctrl+Z outside the text fields,
    // whose own Ctrl+Z undoes typing.
    void onUndo();
    // Start Feed: an empty feed beside the page, which every Add fills.
    void onStartFeed();

    std::string outputPath_;
    std::string settingsFilePath_;
    DocumentStore& store_;
    OpenUrl openUrl_;
    QMenu* windowMenu_ = nullptr;
    QAction* undoLastAdd_ = nullptr;
    QAction* startFeed_ = nullptr;
    bool shownBefore_ = false;
    bool waiting_ = false;
    QPointer<QWidget> focusBeforeWaiting_;

    QPushButton* add_ = nullptr;
    QPushButton* exit_ = nullptr;
    SpellCheckedLineEdit* headline_ = nullptr;
    StoryField* story_ = nullptr;
    QLabel* headlineLabel_ = nullptr;
    SpellCheckedLineEdit* byline_ = nullptr;
    QLabel* bylineLabel_ = nullptr;
    QLabel* storyLabel_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* file_ = nullptr;
    PathLabel* path_ = nullptr;
    QLabel* waitNote_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    std::shared_ptr<SpellChecker> spelling_;  // null while none, or no dictionary
    QFutureWatcher<std::shared_ptr<SpellChecker>> spellingLoad_;
};

}  // namespace tessaril
