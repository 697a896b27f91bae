#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gui/BriefsWindow.h"
#include "store/FileDocumentStore.h"
#include "support/Files.h"
#include "support/ModalBoxes.h"
#include "support/ScopedVariable.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {

// A main window over a document in a temporary folder, with the settings
// file naming that document, a state folder of its own, and every modal box
// answered. Its members are public so that the rows of a table of cases can
// drive it.
class BriefsWindowTest : public testing::Test {
public:
    TemporaryFolder folder;
    TemporaryFolder stateHome;
    ScopedVariable stateHomeVariable{"XDG_STATE_HOME", stateHome.path()};
    // Where the window keeps its size and place.
    std::string placeFile = stateHome.file("tessaril/window");
    // The document that openWindow() names in the settings file.
    std::string outputPath = folder.file("Briefs.htm");
    std::string settingsFile = folder.file("Tessaril.ini");
    // As the program makes it: the window does the waiting for another copy.
    FileDocumentStore fileStore{std::chrono::milliseconds::zero()};
    std::unique_ptr<BriefsWindow> window;
    std::unique_ptr<ModalBoxes> boxes;
    // The URLs that the window asked to open; none is opened, and each ask
    // answers `urlsOpen`.
    std::vector<QUrl> askedToOpen;
    bool urlsOpen = true;

    [[nodiscard]] BriefsWindow::OpenUrl recordingOpenUrl() {
        return [this](const QUrl& url) {
            askedToOpen.push_back(url);
            return urlsOpen;
        };
    }

    BriefsWindow& openWindow(DocumentStore& store) {
        writeBytes(settingsFile, outputPath);
        window = std::make_unique<BriefsWindow>(settingsFile, store, recordingOpenUrl());
        boxes = std::make_unique<ModalBoxes>(window.get());
        return *window;
    }
    BriefsWindow& openWindow() { return openWindow(fileStore); }

    void TearDown() override {
        window.reset();
        boxes.reset();
    }

    template <typename Control>
    Control& control(const char* name) {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        if (found == nullptr) {
            throw std::runtime_error(std::string("no control named ") + name);
        }
        return *found;
    }
    QPushButton& button(const char* name) { return control<QPushButton>(name); }
    QLineEdit& lineField(const char* name) { return control<QLineEdit>(name); }
    QPlainTextEdit& story() { return control<QPlainTextEdit>("story"); }
    QLabel& label(const char* name) { return control<QLabel>(name); }

    // What the story field shows, line breaks as "\n"; its plain-text form
    // would also show no-break spaces as spaces.
    QString storyText() {
        return story().document()->toRawText().replace(QChar::ParagraphSeparator, QChar::LineFeed);
    }
};

}  // namespace tessaril::test
