#pragma once

#include <QDialog>
#include <QIcon>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "briefs/Brief.h"
#include "briefs/DocumentStore.h"
#include "briefs/addBrief.h"
#include "ui/SystemMenu.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessaril {

// The main window: one fixed form for a brief's headline, byline and story,
// the path of the document that Add merges into, and the buttons Add, Exit and
// File.... Run with exec(): Exit ends it Accepted, Escape and the close box
// Rejected.
class BriefsWindow : public QDialog {
    Q_OBJECT

public:
    // The settings file gives the output path when the window first shows, and
    // File... stores a new one there.
    BriefsWindow(std::string settingsFilePath, DocumentStore& store, QWidget* parent = nullptr);
    ~BriefsWindow() override;

    // The brief as typed into the fields: what Add takes.
    [[nodiscard]] Brief typedBrief() const;

    // The document that Add merges into, as the path label shows it.
    [[nodiscard]] const std::string& outputPath() const { return outputPath_; }

    // A command of the window's system menu: the About entry (any id from 16
    // to 31) opens the About box; the rest are the standard window commands.
    void OnSysCommand(unsigned commandId, std::intptr_t parameter = 0);

    // Null where the window has no system menu.
    [[nodiscard]] SystemMenu* GetSystemMenu() const { return systemMenu_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void prepareFirstShow();
    void clearBrief();
    void showOutputPath();
    void showWarning(std::string_view text, std::string_view title, std::string_view detail = {});
    void showAddOutcome(const AddOutcome& outcome);

    void onAdd();
    void onFile();
    void defaultSystemCommand(unsigned commandId);

    std::string outputPath_;
    std::string settingsFilePath_;
    DocumentStore& store_;
    QIcon icon_;
    std::unique_ptr<SystemMenu> systemMenu_;
    bool shownBefore_ = false;

    QPushButton* add_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLineEdit* headline_ = nullptr;
    QPlainTextEdit* story_ = nullptr;
    QLabel* headlineLabel_ = nullptr;
    QLineEdit* byline_ = nullptr;
    QLabel* bylineLabel_ = nullptr;
    QLabel* storyLabel_ = nullptr;
    QPushButton* file_ = nullptr;
    QLabel* path_ = nullptr;
};

}  // namespace tessaril
