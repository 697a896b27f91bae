#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tessaril {

// Where XML is written: held whole, or handed on to a writer a few pages at
// a time, so that a feed with a long story in it needs no memory of its size.
class XmlOutput {
public:
    using Writer = std::function<void(std::string_view)>;

    XmlOutput() = default;  // holds all of it
    explicit XmlOutput(Writer writer) : writer_(std::move(writer)) {}

    void append(std::string_view text) {
        if (writer_ && text.size() >= kPieceSize) {
            // A long run goes on as it stands, not copied first.
            handOn();
            writer_(text);
            return;
        }
        text_.append(text);
        if (writer_ && text_.size() >= kPieceSize) {
            handOn();
        }
    }
    // Hands on what is held, to a writer; without one, keeps it.
    void finish() {
        if (writer_) {
            handOn();
        }
    }
    // What is held: all of it, without a writer.
    [[nodiscard]] std::string& text() { return text_; }

private:
    static constexpr std::size_t kPieceSize = 64 << 10;

    void handOn() {
        if (!text_.empty()) {
            writer_(text_);
            text_.clear();
        }
    }

    Writer writer_;
    std::string text_;
};

}  // namespace tessaril
