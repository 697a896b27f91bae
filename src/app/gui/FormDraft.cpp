/*
 * Keeps the form's brief in a draft file by means of two single-shot timers, and puts it back at
 * the next start. An edit restarts the pause timer but leaves a running longest-wait timer alone;
 * whichever fires first calls save(), which stops both. save() compares the form with saved_, the
 * brief last read or written, and writes only a difference. An unreadable draft turns keeping_
 * off, and with it all saving.
 */
#include "app/gui/FormDraft.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <exception>
#include <optional>

#include "app/common/DraftFile.h"
#include "app/gui/BriefsWindow.h"
#include "app/gui/FieldText.h"

namespace tessaril {
namespace {

bool sameBrief(const Brief& a, const Brief& b) {
    return a.headline == b.headline && a.byline == b.byline && a.story == b.story;
}

}  // namespace

FormDraft::FormDraft(BriefsWindow& window, std::string file)
    : window_(window), file_(std::move(file)) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPause);
    longestWait_.setSingleShot(true);
    longestWait_.setInterval(kLongestWait);
    connect(&pause_, &QTimer::timeout, this, &FormDraft::save);
    connect(&longestWait_, &QTimer::timeout, this, &FormDraft::save);
    connect(&window_, &BriefsWindow::briefEdited, this, &FormDraft::onEdited);
    connect(&window_, &BriefsWindow::briefReplaced, this, [this] {
        // The window's note is shared: a replaced brief ends the restored note, but must not wipe
        // one about a failing save.
        if (restoredNoteShown_ && !failing_) {
            window_.showNote({});
        }
        restoredNoteShown_ = false;
        save();
    });
    // A logout that asks first: what is typed is saved before the session ends.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &FormDraft::saveIfEdited);
}

void FormDraft::restore() {
    DraftFile::removeLeftovers(file_);
    std::optional<Brief> draft;
    try {
        draft = DraftFile::read(file_);
    } catch (const std::exception& error) {
        keeping_ = false;
        window_.showNote(tr("The kept draft could not be read."),
                         tr("%1. It is left as it is, and what is typed now is not kept.")
                             .arg(FieldText::toWidget(error.what())));
        return;
    }
    if (!draft || draft->isEmpty()) {
        return;
    }
    saved_ = *draft;
    window_.showBrief(*draft);
    // Filling the form may have counted as an edit, so the flag and both timers are cleared: this
    // text is already in the file.
    edited_ = false;
    pause_.stop();
    longestWait_.stop();
    window_.showNote(tr("Restored the text typed last time."),
                     tr("Kept in %1 until it is added.").arg(FieldText::toWidget(file_)));
    restoredNoteShown_ = true;
}

void FormDraft::saveIfEdited() {
    if (edited_) {
        save();
    }
}

void FormDraft::onEdited() {
    if (!keeping_) {
        return;
    }
    edited_ = true;
    pause_.start();
    // Restarting it here would let steady typing put off the save without end. With a key every
    // 300 ms the 700 ms pause keeps starting over, and this timer saves 1000 ms after the first
    // key.
    if (!longestWait_.isActive()) {
        longestWait_.start();
    }
}

// A failure is told once, not at each pause: the note stays until a save
// succeeds again.
void FormDraft::save() {
    pause_.stop();
    longestWait_.stop();
    if (!keeping_) {
        return;
    }
    edited_ = false;
    const Brief brief = window_.typedBrief();
    if (sameBrief(brief, saved_)) {
        return;
    }
    try {
        DraftFile::write(file_, brief);
        saved_ = brief;
        if (failing_) {
            failing_ = false;
            window_.showNote({});
        }
    } catch (const std::exception& error) {
        // The text is still unsaved, so saveIfEdited() tries again; no timer runs until the next
        // edit.
        edited_ = true;
        if (!failing_) {
            failing_ = true;
            restoredNoteShown_ = false;
            window_.showNote(tr("Typing cannot be kept as a draft."),
                             FieldText::toWidget(error.what()));
        }
    }
}

}  // namespace tessaril
