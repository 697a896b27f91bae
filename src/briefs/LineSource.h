#pragma once

#include <string>

namespace tessaril {

// Lines of a document, read in order, each without its line end.
class LineSource {
public:
    virtual ~LineSource() = default;

    // Puts the next line into `line` and returns true; at the end, empties
    // `line` and returns false. A last line without a line end still counts.
    virtual bool readLine(std::string& line) = 0;
};

}  // namespace tessaril
