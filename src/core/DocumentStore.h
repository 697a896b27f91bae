#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Brief.h"
#include "core/DocumentSink.h"
#include "core/FeedFile.h"
#include "core/LineSource.h"

namespace tessaril {

// One Add's hold on a briefs document: its old lines to read, the place for the
// new document, the feed beside it; prepare() to write, beside the document,
// the rest of the new document and what an Undo of `added`, numbered
// `briefNumber`, needs, taking all the room on the disk that the Add needs;
// then commit() to make the new document the document, with what was kept
// for Undo. Whatever else is written between the two, such as the feed's new
// file, takes only room that the page's change does not need, and is made
// durable by commit() at little cost. Until commit() returns, the document
// keeps its old bytes; dropped uncommitted, it is left as it was. Failures are
// thrown as std::system_error naming the file.
class DocumentEdit {
public:
    virtual ~DocumentEdit() = default;

    [[nodiscard]] virtual LineSource& oldDocument() = 0;
    [[nodiscard]] virtual DocumentSink& newDocument() = 0;
    [[nodiscard]] virtual FeedFile& feed() = 0;
    virtual void prepare(const Brief& added, const std::string& briefNumber) = 0;
    virtual void commit() = 0;
};

// Thrown by DocumentStore::beginEdit while another Add holds the document.
class DocumentBusy : public std::system_error {
public:
    DocumentBusy() : std::system_error(std::make_error_code(std::errc::device_or_resource_busy)) {}
};

// Thrown for a document that an Add cannot keep whole: by
// DocumentStore::beginEdit for a path that holds no file an Add can replace,
// such as a device or a FIFO, or beside which lie side files that cannot be
// proven, and by the merge for text it would have to drop. Its text says why.
class DocumentRefused : public std::system_error {
public:
    explicit DocumentRefused(std::error_code reason) : std::system_error(reason) {}
    explicit DocumentRefused(std::string reason)
        : std::system_error(std::make_error_code(std::errc::invalid_argument)),
          reason_(std::move(reason)) {}

    [[nodiscard]] const char* what() const noexcept override {
        return reason_.empty() ? std::system_error::what() : reason_.c_str();
    }

private:
    std::string reason_;
};

// Thrown by DocumentStore::beginUndo when there is no Add to undo: none was
// kept for this document, or an Undo has undone it already.
class NothingToUndo : public DocumentRefused {
public:
    using DocumentRefused::DocumentRefused;
};

// One Undo's hold on a briefs document: the brief of the last Add (valid while
// this is held) and its number (empty if the Add did not keep it), and
// commit() to put back the document as it was before that Add, all or
// nothing. Dropped uncommitted, everything is left as it was. The feed beside
// the document is held with it.
class DocumentUndo {
public:
    virtual ~DocumentUndo() = default;

    [[nodiscard]] virtual BriefView undoneBrief() const = 0;
    [[nodiscard]] virtual const std::string& undoneBriefNumber() const = 0;
    [[nodiscard]] virtual FeedFile& feed() = 0;
    virtual void commit() = 0;
};

// One Start Feed's hold on a briefs document: the feed beside it, and the
// document's lines to read its title from, while no Add or Undo can run. The
// document itself is left as it is.
class FeedStart {
public:
    virtual ~FeedStart() = default;

    [[nodiscard]] virtual FeedFile& feed() = 0;
    [[nodiscard]] virtual LineSource& page() = 0;
};

class DocumentStore {
public:
    virtual ~DocumentStore() = default;

    // Takes the document at `path` for one Add, for exclusive use. A missing
    // document reads as empty. Throws DocumentBusy, DocumentRefused, or
    // std::system_error whose text says why the document cannot be taken.
    [[nodiscard]] virtual std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) = 0;

    // Takes the document at `path` to undo its last Add. Throws NothingToUndo,
    // DocumentRefused when the document is no longer what that Add left or
    // what it kept cannot be proven, DocumentBusy, or std::system_error.
    [[nodiscard]] virtual std::unique_ptr<DocumentUndo> beginUndo(const std::string& path) = 0;

    // Holds the document at `path` for one Start Feed, as for an Add. Throws
    // as beginEdit does.
    [[nodiscard]] virtual std::unique_ptr<FeedStart> beginFeedStart(const std::string& path) = 0;

    // Whether the last Add to `path` looks undoable, from what it kept and the
    // document's size alone: cheap enough to ask each time a menu opens. Only
    // beginUndo proves it.
    [[nodiscard]] virtual bool hasUndo(const std::string& path) = 0;

    // Whether anything is at the name of the feed beside `path`.
    [[nodiscard]] virtual bool hasFeed(const std::string& path) = 0;

    // Makes the document at `path`, whose whole content is `page` (its line
    // ends "\n"), where nothing is at that name, not even a link: what is
    // there, or appears meanwhile, is never replaced. Throws DocumentRefused
    // saying what is there, leaving everything as it was, or
    // std::system_error naming the file.
    virtual void createDocument(const std::string& path, std::string_view page) = 0;
};

}  // namespace tessaril
