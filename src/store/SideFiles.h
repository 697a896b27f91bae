#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// Every file that the program keeps beside a document. Each is named
// ".<document>.tessaril-..." so that none can be taken for a user's file,
// and each is acted on only while the document is locked (DocumentSession)
// and only if it is a regular file, never through a link. (The settings file
// gets temporary files of the same form beside it. The feed, SideFiles of its
// own path, gets temporary files and, rewritten in place as the document is,
// new, old and log: ".Briefs.atom.tessaril-new" and so on, acted on only
// while the feed is locked.)
//
// ending    what it is, and its format        written by, and when it exists
// ------    ------------------------------    -----------------------------------------
// XXXXXX    a temporary file: a new document,  any Add, Undo in place, Start Feed, feed
//           feed, side file or settings file   update or settings save, until it is
//           before it is complete, or the      renamed or removed. A kill leaves it;
//           document's second name before it   signals remove it (RemovedOnSignal).
//           becomes prev (six random letters   An Add keeps its prev, brief and undo
//           or digits), mode 0600              so until just before it commits.
// new       the new content of a rewrite in    a rewrite in place (InPlaceRewrite) of the
//           place, as its bytes; mode 0600     document or of its feed, from before the
//           or the document's                  file is overwritten until the overwrite
//                                              is checked
// old       the backup of the document's old   the same
//           content meanwhile; mode 0600
// log       the record that proves new and     the same: the first of the three to get
//           old: SideFileRecord kind 1, 72     its name, the last to lose it
//           bytes, mode 0600
// prev      the document before the last Add:  each Add that commits (NextUndoFiles),
//           the replaced file itself (a hard   until the next Add that commits or an
//           link until the rename), or a copy  Undo; mode 0600
// brief     the last Add's brief as typed:     each Add, as long as prev
//           KeptBrief version 3 (1, 2 are read)
// undo      the record that proves prev, the   each Add, the last to get its name and
//           brief and the document that the    the first to lose it; mode 0400 once its
//           Add left: SideFileRecord kind 2    Add finished, 0600 while an Add or Undo
//                                              is under way or after one was cut short
// spare     a prev that an Add has replaced:   an Add that replaces a prev of 4 MiB or
//           no content of its own, only the    more, until the next Add takes it over
//           blocks that the next Add's new     as its new file (and so neither frees a
//           file takes over; mode 0600         file nor takes new room for its own)
//
// What the next operation does with them, before it reads the document:
// - prev, if it is a second link to the document (an Add killed while it was
//   one), is removed first, so that nothing writes through two names.
// - new, old and log are acted on only when proven: by log, or (left by a
//   release that wrote none) by the document's own bytes. A document that a
//   rewrite left half written gets old back; otherwise they are removed. Any
//   that is not proven makes the operation refuse, keeping them all. The
//   feed's own are acted on alike, under the feed's lock before the feed is
//   read (FeedFileOnDisk); any not proven leaves the feed not updated.
// - Temporary files are looked for only when undo is missing or not marked
//   finished (mode 0400): only an operation that did not finish leaves any,
//   so a folder of many files costs a finished Add nothing. The feed's are
//   swept then too, under the feed's lock where there is a feed, since a page
//   of the same name with another ending shares it.
// - prev, brief and undo are read only by an Undo, which uses them only if
//   undo proves the document and prev, and brief names the same document.
// - spare is never read: the next Add claims it by renaming it to a
//   temporary name, and writes over it only if it is then a regular file of
//   its own user's with no other link and no extended attributes; any other
//   is removed (that name alone) and a new file made instead.
//
// So that every name fits in NAME_MAX (every ending has at most six
// characters, and none but a temporary's is six letters or digits), a
// document name longer than 238 bytes is cut to its first 221 bytes (whole
// UTF-8 characters), "~" and 16 hex digits of the checksum of the whole name.
class SideFiles {
public:
    explicit SideFiles(const std::string& document);

    [[nodiscard]] const std::string& document() const { return document_; }
    [[nodiscard]] const std::string& folder() const { return folder_; }
    // For mkostemp: the last six characters are replaced.
    [[nodiscard]] std::string temporaryTemplate() const { return prefix_ + "XXXXXX"; }
    [[nodiscard]] const std::string& temporaryPrefix() const { return prefix_; }
    [[nodiscard]] const std::string& newContent() const { return newContent_; }
    [[nodiscard]] const std::string& backup() const { return backup_; }
    [[nodiscard]] const std::string& record() const { return record_; }
    [[nodiscard]] const std::string& previous() const { return previous_; }
    [[nodiscard]] const std::string& lastBrief() const { return lastBrief_; }
    [[nodiscard]] const std::string& undoRecord() const { return undoRecord_; }
    [[nodiscard]] const std::string& spare() const { return spare_; }

    // A name that only temporaryTemplate() can have produced for this document.
    [[nodiscard]] bool isTemporaryName(std::string_view fileName) const;

    // Removes the temporary files that a killed Add left: regular files only,
    // never what a link points to, a folder or a FIFO. Call with the document
    // locked, so that no Add at work on it can lose its own. Failures are
    // ignored: the next Add tries again.
    void removeLeftoverTemporaries() const;

private:
    std::string document_;
    std::string folder_;
    std::string prefix_;
    std::string newContent_;
    std::string backup_;
    std::string record_;
    std::string previous_;
    std::string lastBrief_;
    std::string undoRecord_;
    std::string spare_;
};

}  // namespace tessaril
