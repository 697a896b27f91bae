#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <string>

#include "core/Brief.h"

namespace tessaril {

class BriefsWindow;

// Keeps what is typed into the window's form in the draft file (DraftFile),
// so that a kill, a crash or a logout loses at most the last second or so of
// typing: saved once typing pauses, and at least once a second while it goes
// on, never on each key; at once after an Add or Undo replaced the brief, and
// at the way out. The next start puts it back, with a note.
class FormDraft : public QObject {
    Q_OBJECT

public:
    // How long typing must pause before the draft is saved, and how long it
    // waits at most while typing goes on.
    static constexpr std::chrono::milliseconds kPause{700};
    static constexpr std::chrono::milliseconds kLongestWait{1000};

    FormDraft(BriefsWindow& window, std::string file);

    // Puts the draft into the form, with a note that says so. A file that holds
    // no readable draft is left as it is, and never written over in this run:
    // the form starts empty, with a note.
    void restore();

    // Saves the form now if it changed since the last save: on the way out.
    void saveIfEdited();

private:
    void onEdited();
    void save();

    BriefsWindow& window_;
    std::string file_;
    QTimer pause_;
    QTimer longestWait_;
    Brief saved_;  // what the file holds, as far as this run knows
    bool edited_ = false;
    bool keeping_ = true;  // false while the file holds what is not to be lost
    bool failing_ = false;
    bool restoredNoteShown_ = false;
};

}  // namespace tessaril
