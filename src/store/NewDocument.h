#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/DocumentSink.h"
#include "posix/FileWriter.h"
#include "posix/PageAlignedBuffer.h"

namespace tessaril {

// The new document as the merge makes it, into the file that is to replace
// the document. A line end of the merge's own text ("\n") is CR LF on disk;
// bytes carried over go as they are. Everything goes through one page-aligned
// buffer, long runs too, so that every write but the last is a whole aligned
// buffer: the kernel takes those more than twice as fast as pages written
// from wherever a run stands in memory.
class NewDocument final : public DocumentSink {
public:
    explicit NewDocument(FileWriter& file);

    void insert(std::string_view text) override;
    void carryOver(std::string_view bytes) override;
    [[nodiscard]] std::span<char> room() override;
    void carriedOverInRoom(std::size_t bytes) override;
    void startOver() override;

    // Hands what is buffered to the file.
    void flush();

private:
    FileWriter& file_;
    PageAlignedBuffer buffer_;
    std::size_t filled_ = 0;
};

}  // namespace tessaril
