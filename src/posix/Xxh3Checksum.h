#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace tessaril {

// XXH3 (64 bits) of a byte stream, from libxxhash: the checksum of what the
// program writes and reads back, taken as the bytes go by. Like Checksum, it
// catches accidents, not forgery.
class Xxh3Checksum {
public:
    Xxh3Checksum();

    // Feeds the next bytes; any split of the same stream gives the same value.
    void add(std::string_view bytes);
    [[nodiscard]] std::uint64_t value() const;
    [[nodiscard]] std::uint64_t length() const { return length_; }

    [[nodiscard]] static std::uint64_t of(std::string_view bytes);

private:
    struct State;
    struct FreeState {
        void operator()(State* state) const noexcept;
    };

    std::unique_ptr<State, FreeState> state_;
    std::uint64_t length_ = 0;
};

}  // namespace tessaril
