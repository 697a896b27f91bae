/*
 * Composes the whole page in memory before the store is asked to create the document.
 */
#include "core/startPage.h"

#include "core/newPageText.h"

namespace tessaril {

Outcome startPage(const std::string& title, const std::string& languageTag, const std::string& path,
                  DocumentStore& store) {
    try {
        store.createDocument(path, newPageText(title, languageTag));
    } catch (const std::system_error& error) {
        // Exceptions of other types pass through to the caller.
        return outcomeOf(error, Outcome::Kind::WriteFailed);
    }
    return {};
}

}  // namespace tessaril
