#include "AddProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "DocumentLayout.h"
#include "app/add/AddCommandLine.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {

std::vector<std::string> addArguments(const std::string& document, const std::string& headline) {
    return {"--document", document,      "--headline", headline,
            "--byline",   "By the desk", "--story",    "It happened.\nThen it happened again."};
}

AddResult addInProcess(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::istringstream input;
    std::ostringstream output;
    std::ostringstream errors;
    AddResult result;
    result.status = runAddCommandLine(views, input, output, errors);
    result.errors = errors.str();
    return result;
}

std::string addedTo(const std::string& bytes, const std::string& headline) {
    TemporaryFolder scratch;
    const std::string document = scratch.file("Briefs.htm");
    if (!bytes.empty()) {
        writeBytes(document, bytes);
    }
    const AddResult result = addInProcess(addArguments(document, headline));
    if (result.status != 0) {
        throw std::runtime_error("reference Add failed: " + result.errors);
    }
    return readFile(document);
}

std::string documentWithStory(const std::string& story) {
    TemporaryFolder scratch;
    const std::string document = scratch.file("Briefs.htm");
    std::vector<std::string> arguments = addArguments(document, "Long");
    arguments.back() = story;
    const AddResult result = addInProcess(arguments);
    if (result.status != 0) {
        throw std::runtime_error("cannot make the document: " + result.errors);
    }
    return readFile(document);
}

AddProcess::AddProcess(const std::vector<std::string>& arguments, const Options& options) {
    int pipeEnds[2] = {-1, -1};
    if (options.keepErrors && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    std::vector<char*> argv;
    std::string program = TESSARIL_ADD_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on.
        if (options.keepErrors) {
            ::dup2(pipeEnds[1], STDERR_FILENO);
        } else {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
        }
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.group && (::setgroups(0, nullptr) != 0 || ::setgid(*options.group) != 0)) {
            ::_exit(126);
        }
        if (options.user && ::setuid(*options.user) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (options.keepErrors) {
        ::close(pipeEnds[1]);
        errors_ = pipeEnds[0];
    }
}

AddProcess::~AddProcess() {
    if (pid_ > 0) {
        kill();
        try {
            (void)finish();
        } catch (...) {
            // A destructor must not throw; the process is killed either way.
        }
    }
    if (errors_ >= 0) {
        ::close(errors_);
    }
}

void AddProcess::kill() {
    signal(SIGKILL);
}

void AddProcess::signal(int signal) {
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

AddResult AddProcess::finish() {
    AddResult result;
    if (errors_ >= 0) {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(errors_, buffer, sizeof buffer)) > 0) {
            result.errors.append(buffer, static_cast<std::size_t>(count));
        }
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for tessaril-add");
        }
    }
    pid_ = -1;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

AddResult runAdd(const std::vector<std::string>& arguments, const AddProcess::Options& options) {
    AddProcess process(arguments, options);
    return process.finish();
}

}  // namespace tessaril::test
