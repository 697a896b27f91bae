// A stand-in libexpat.so.1 that announces on standard error that it is loaded:
// a program that picks it up from its working folder shows it at once.
#include <unistd.h>

namespace {

__attribute__((constructor)) void announceLoading() {
    constexpr char marker[] = "announcing libexpat.so.1 loaded\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, marker, sizeof marker - 1);
}

}  // namespace
