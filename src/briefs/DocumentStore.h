#pragma once

#include <memory>
#include <string>
#include <system_error>

#include "briefs/DocumentSink.h"
#include "briefs/LineSource.h"

namespace tessaril {

// One Add's hold on a briefs document: its old lines to read, the place for the
// new document, and commit() to make the new document the document. Until
// commit() returns, the document keeps its old bytes; dropped uncommitted, it
// is left as it was. Failures are thrown as std::system_error naming the file.
class DocumentEdit {
public:
    virtual ~DocumentEdit() = default;

    [[nodiscard]] virtual LineSource& oldDocument() = 0;
    [[nodiscard]] virtual DocumentSink& newDocument() = 0;
    virtual void commit() = 0;
};

// Thrown by DocumentStore::beginEdit while another Add holds the document.
class DocumentBusy : public std::system_error {
public:
    DocumentBusy() : std::system_error(std::make_error_code(std::errc::device_or_resource_busy)) {}
};

// Thrown by DocumentStore::beginEdit when the document must not be added to as
// things stand beside it; what() says why and what to do.
class DocumentRefused : public std::system_error {
public:
    explicit DocumentRefused(const std::string& reason)
        : std::system_error(std::make_error_code(std::errc::operation_not_permitted), reason) {}
};

class DocumentStore {
public:
    virtual ~DocumentStore() = default;

    // Takes the document at `path` for one Add, for exclusive use. A missing
    // document reads as empty. Throws DocumentBusy, DocumentRefused, or std::system_error whose
    // text says why the document cannot be taken.
    [[nodiscard]] virtual std::unique_ptr<DocumentEdit> beginEdit(const std::string& path) = 0;
};

}  // namespace tessaril
