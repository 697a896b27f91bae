#include "briefs/LineBuffer.h"

namespace tessaril {

void LineBuffer::append(std::string_view entry) {
    output_.write(entry);
    ++count_;
}

void LineBuffer::extendLast() {
    output_.write("\n");
}

}  // namespace tessaril
