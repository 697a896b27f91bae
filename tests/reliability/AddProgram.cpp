/*
 * Runs Adds for the tests in two ways: inside this process, to make documents and the bytes to
 * compare with, and as a child process running the built program under chosen limits, user,
 * environment and descriptors. A child is forked in the constructor and reaped by `finish` or,
 * without waiting, by `ended`; both build the result through `resultOf`, which sets `pid_` to -1.
 * After that `finish` must not be called again, as waitpid takes -1 for any child. The destructor
 * kills and reaps a child that is still unreaped.
 */
#include "AddProgram.h"

#include <cstdlib>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

#include "DocumentLayout.h"
#include "app/cli/AddCommandLine.h"
#include "support/CapturedOutput.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {

// The story stays last, since `documentWithStory` replaces the last argument. Byline and story
// must match the text in `undonePrinted`.
std::vector<std::string> addArguments(const std::string& document, const std::string& headline) {
    return {"--document", document,      "--headline", headline,
            "--byline",   "By the desk", "--story",    "It happened.\nThen it happened again."};
}

std::vector<std::string> undoArguments(const std::string& document) {
    return {"--document", document, "--undo"};
}

std::string undonePrinted(const std::string& headline) {
    return headline + "\nBy the desk\nIt happened.\nThen it happened again.\n";
}

AddResult addInProcess(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    AddResult result;
    const CapturedOutput standardOutput;
    // No standard input: no Add here reads its story from it.
    result.status =
        runAddCommandLine(views, -1, standardOutput.descriptor(), result.output, result.errors);
    result.output.insert(0, standardOutput.text());
    return result;
}

// Works on a scratch copy. Empty `bytes` make no file, so the Add then starts from a missing
// document, not an empty one. A failed Add throws rather than give wrong bytes to compare with.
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

namespace {

// This process's environment with `changes` made, as execve takes it.
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry = *variable;
        const std::string_view name = entry.substr(0, entry.find('='));
        bool changed = false;
        for (const auto& change : changes) {
            changed = changed || change.first == name;
        }
        if (!changed) {
            variables.emplace_back(entry);
        }
    }
    // Named variables were left out above, so a value replaces the inherited one and no value
    // removes it: {"LANG", "C"} ends as one LANG=C, {"LANG", nullopt} as none.
    for (const auto& [name, value] : changes) {
        if (value) {
            variables.push_back(name + "=" + *value);
        }
    }
    return variables;
}

}  // namespace

AddProcess::AddProcess(const std::vector<std::string>& arguments, const Options& options) {
    // Both ends close on execve, so the program keeps only the copy dup2 makes on its standard
    // error.
    int pipeEnds[2] = {-1, -1};
    if (options.keepErrors && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    // What allocates is done before the fork: in the child of a process with several threads, a
    // heap lock held by another thread would never be released. The strings must outlive the
    // pointers taken from them.
    std::vector<char*> argv;
    std::string program = TESSARIL_ADD_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environmentWith(options.environment);
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const char* workingFolder = options.workingFolder ? options.workingFolder->c_str() : nullptr;
    const char* input = options.standardInput ? options.standardInput->c_str() : nullptr;
    output_ = options.standardOutput;
    const char* outputFile = output_ ? output_->c_str() : nullptr;
    const std::optional<int> outputDescriptor = options.standardOutputDescriptor;

    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    // The child leaves with 126 when a checked step of its setup fails and with 127 when execve
    // does. _exit keeps it from flushing output buffers copied from the parent.
    if (pid_ == 0) {
        // Only async-signal-safe calls from here on.
        if (options.keepErrors) {
            ::dup2(pipeEnds[1], STDERR_FILENO);
        } else {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
        }
        if (outputFile) {
            // Opened before the chdir, so a relative path means the same file here as in
            // `resultOf`.
            const int opened = ::open(outputFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (opened < 0 || ::dup2(opened, STDOUT_FILENO) < 0) {
                ::_exit(126);
            }
        }
        // Comes after the output file, so a descriptor wins over it; a negative one means standard
        // output closed.
        if (outputDescriptor && *outputDescriptor < 0) {
            ::close(STDOUT_FILENO);
        } else if (outputDescriptor && ::dup2(*outputDescriptor, STDOUT_FILENO) < 0) {
            ::_exit(126);
        }
        ::signal(SIGPIPE, options.sigpipeIgnored ? SIG_IGN : SIG_DFL);
        // An empty path closes standard input; no path leaves the parent's.
        if (input && *input == '\0') {
            ::close(STDIN_FILENO);
        } else if (input) {
            const int opened = ::open(input, O_RDONLY);
            if (opened < 0 || ::dup2(opened, STDIN_FILENO) < 0) {
                ::_exit(126);
            }
        }
        if (workingFolder && ::chdir(workingFolder) != 0) {
            ::_exit(126);
        }
        // With the signal ignored, which execve preserves, a write beyond the limit fails with
        // EFBIG instead of ending the program.
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.addressSpaceLimit) {
            const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // Groups go first: after setuid to an ordinary user the process may no longer change them.
        if (options.group && (::setgroups(0, nullptr) != 0 || ::setgid(*options.group) != 0)) {
            ::_exit(126);
        }
        if (options.user && ::setuid(*options.user) != 0) {
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // While the parent holds a writing end, `readErrors` would never reach the end of the pipe.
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
    // kill with -1 would signal every process this one may signal.
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

AddResult AddProcess::finish() {
    // Its standard error to the end first, so that it never waits for room in
    // the pipe while this waits for it.
    std::string errors = readErrors();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for tessaril-add");
        }
    }
    AddResult result = resultOf(status);
    result.errors.insert(0, errors);
    return result;
}

std::optional<AddResult> AddProcess::ended() {
    int status = 0;
    const pid_t waited = ::waitpid(pid_, &status, WNOHANG);
    if (waited < 0 && errno != EINTR) {
        throw std::runtime_error("cannot wait for tessaril-add");
    }
    // 0 means still running; an interrupted call counts the same, and the caller asks again.
    if (waited <= 0) {
        return std::nullopt;
    }
    return resultOf(status);
}

std::string AddProcess::readErrors() const {
    std::string errors;
    if (errors_ >= 0) {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(errors_, buffer, sizeof buffer)) > 0) {
            errors.append(buffer, static_cast<std::size_t>(count));
        }
    }
    return errors;
}

AddResult AddProcess::resultOf(int status) {
    AddResult result;
    result.errors = readErrors();
    if (output_) {
        result.output = readFile(*output_);
    }
    // The system may now give the number to another process, which the destructor must not kill.
    pid_ = -1;
    // A process ended by a signal gives 128 plus the signal's number, as shells do: SIGKILL, 9,
    // gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

AddResult runAdd(const std::vector<std::string>& arguments, const AddProcess::Options& options) {
    AddProcess process(arguments, options);
    return process.finish();
}

DocumentVersions largeDocumentVersions(const std::string& headline) {
    std::string story;
    // Whole lines are added until the story reaches 13 MiB, 13,631,488 bytes.
    for (int line = 0; story.size() < (13U << 20); ++line) {
        story += "Paragraph " + std::to_string(line) + " of a story that goes on and on.\n";
    }
    DocumentVersions versions;
    versions.old = documentWithStory(story);
    versions.added = addedTo(versions.old, headline);
    return versions;
}

int runsFromEnvironment(const char* variable, int fallback) {
    const char* runs = std::getenv(variable);
    // An empty variable counts as unset. For text that is no number atoi gives 0, not the
    // fallback.
    return runs != nullptr && *runs != '\0' ? std::atoi(runs) : fallback;
}

// The time takes in the fork, the program's start and the wait for its end. Zero means a failed
// Add, so it must not be taken as a time.
std::chrono::microseconds timedAdd(const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    if (runAdd(arguments).status != 0) {
        return {};
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

}  // namespace tessaril::test
