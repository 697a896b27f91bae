/*
 * Allocates whole pages: 5000 bytes become 8192, since aligned_alloc wants a multiple of the
 * alignment.
 */
#include "posix/PageAlignedBuffer.h"

#include <new>

namespace tessaril {

PageAlignedBuffer::PageAlignedBuffer(std::size_t size)
    : size_((size + kPageSize - 1) / kPageSize * kPageSize),
      data_(static_cast<char*>(std::aligned_alloc(kPageSize, size_))) {
    if (!data_) {
        throw std::bad_alloc();
    }
}

}  // namespace tessaril
