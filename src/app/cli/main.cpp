#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/AddCommandLine.h"

namespace {

// Plain writes, not streams: a run that adds one brief should not pay for
// setting up the C++ streams and their locale.
void writeOut(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // nowhere left to tell it
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard descriptor would be taken by the first file opened,
    // and an Undo would write the brief into that file: /dev/null held in its
    // place, the wrong way round, refuses what is read from or written to it.
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(standard, F_GETFD) < 0 && errno == EBADF) {
            (void)::open("/dev/null", standard == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
    // A reader of standard output that has gone is told as a failed write:
    // the Undo then says its brief was not printed and undoes nothing, where
    // SIGPIPE would end it with no word and leave its files marked as under
    // way.
    (void)::signal(SIGPIPE, SIG_IGN);
    std::string output;
    std::string errors;
    int status = tessaril::AddExit::kDocumentFailed;
    // Whatever is left uncaught below (out of memory, say) is told here, not
    // left to abort: the document is only ever replaced whole.
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        status =
            tessaril::runAddCommandLine(arguments, STDIN_FILENO, STDOUT_FILENO, output, errors);
    } catch (const std::exception& error) {
        errors.append("tessaril-add: ").append(error.what()).append("\n");
    }
    writeOut(STDOUT_FILENO, output);
    writeOut(STDERR_FILENO, errors);
    return status;
}
