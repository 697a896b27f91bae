#include "posix/Xxh3Checksum.h"

#include <xxhash.h>
// On x86-64 the library picks the widest vector unit the processor has (AVX2,
// AVX-512) at run time; the plain entry points use SSE2 alone, a quarter of
// the speed. The values are the same.
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#endif

#include <new>

namespace tessaril {

struct Xxh3Checksum::State {
    XXH3_state_t* xxh3;
};

void Xxh3Checksum::FreeState::operator()(State* state) const noexcept {
    XXH3_freeState(state->xxh3);
    delete state;
}

Xxh3Checksum::Xxh3Checksum() : state_(new State{XXH3_createState()}) {
    if (state_->xxh3 == nullptr || XXH3_64bits_reset(state_->xxh3) != XXH_OK) {
        throw std::bad_alloc();
    }
}

void Xxh3Checksum::add(std::string_view bytes) {
    (void)XXH3_64bits_update(state_->xxh3, bytes.data(), bytes.size());
    length_ += bytes.size();
}

std::uint64_t Xxh3Checksum::value() const {
    return XXH3_64bits_digest(state_->xxh3);
}

std::uint64_t Xxh3Checksum::of(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

}  // namespace tessaril
