#pragma once

#include <memory>
#include <string>

#include "briefs/LineSource.h"
#include "briefs/TextSink.h"

namespace tessaril {

// One Add's hold on the briefs document: the old lines to read, the new content
// to write, and commit() to make the new content the document. Until commit()
// returns, the document keeps its old bytes. Failures are thrown
// (std::system_error, naming the file).
class DocumentRewrite : public LineSource, public TextSink {
public:
    virtual void commit() = 0;
};

class DocumentStore {
public:
    virtual ~DocumentStore() = default;

    // Holds the document at `path` for one Add, for exclusive use. A missing
    // document reads as empty. On failure returns null and says why in `reason`.
    [[nodiscard]] virtual std::unique_ptr<DocumentRewrite> openForAdd(const std::string& path,
                                                                      std::string& reason) = 0;
};

}  // namespace tessaril
