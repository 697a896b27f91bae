/*
 * Passes each entry straight to the sink, so extending one is just another write.
 */
#include "briefs/LineBuffer.h"

namespace tessaril {

void LineBuffer::append(std::string_view entry) {
    output_.write(entry);
}

void LineBuffer::extendLast() {
    output_.write("\n");
}

void LineBuffer::continueLast(std::string_view more) {
    output_.write(more);
}

}  // namespace tessaril
