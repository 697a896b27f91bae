#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace tessaril {

// Memory for reading and writing files that starts on a page boundary: the
// kernel copies between the page cache and memory several times faster when
// the memory it copies to starts on a 64-byte boundary.
class PageAlignedBuffer {
public:
    static constexpr std::size_t kPageSize = 4096;

    // `size` is rounded up to whole pages. Throws std::bad_alloc.
    explicit PageAlignedBuffer(std::size_t size);

    [[nodiscard]] char* data() const { return data_.get(); }
    [[nodiscard]] std::size_t size() const { return size_; }

private:
    struct Free {
        void operator()(char* memory) const noexcept { std::free(memory); }
    };

    std::size_t size_;
    std::unique_ptr<char, Free> data_;
};

}  // namespace tessaril
