#pragma once

#include <string_view>

namespace tessaril {

// Where a rebuilt document goes: text in order, "\n" for each line end.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view text) = 0;
};

}  // namespace tessaril
