#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaril::test {

struct AddResult {
    int status = -1;     // exit status; 128 + the signal if killed
    std::string errors;  // what it wrote to standard error
    std::string output;  // what it wrote to standard output, when kept
};

// The arguments of one Add of a brief with this headline (byline and story fixed).
[[nodiscard]] std::vector<std::string> addArguments(const std::string& document,
                                                    const std::string& headline);

// The arguments of an Undo of the last Add to `document`.
[[nodiscard]] std::vector<std::string> undoArguments(const std::string& document);

// What an Undo prints for the brief that addArguments() adds.
[[nodiscard]] std::string undonePrinted(const std::string& headline);

// tessaril-add's own code, run in this process, so that a SystemCallsOverride
// reaches it.
[[nodiscard]] AddResult addInProcess(const std::vector<std::string>& arguments);

// What one Add of `headline` makes of a document with these bytes (empty: a
// missing one), done in a scratch folder.
[[nodiscard]] std::string addedTo(const std::string& bytes, const std::string& headline);

// A new document holding one brief whose story is `story`.
[[nodiscard]] std::string documentWithStory(const std::string& story);

// A document of about 20 MB on disk, and what one Add of `headline` makes of
// it: the two states an Add cut short may leave.
struct DocumentVersions {
    std::string old;
    std::string added;
};
[[nodiscard]] DocumentVersions largeDocumentVersions(const std::string& headline);

// How many runs a long test makes: the variable's value, else `fallback`.
[[nodiscard]] int runsFromEnvironment(const char* variable, int fallback);

// tessaril-add as a process of its own.
class AddProcess {
public:
    struct Options {
        // RLIMIT_FSIZE, with SIGXFSZ ignored so that a write past it fails with
        // EFBIG instead of killing the program.
        std::optional<rlim_t> fileSizeLimit;
        // RLIMIT_AS: allocations past it fail (std::bad_alloc).
        std::optional<rlim_t> addressSpaceLimit;
        bool keepErrors = true;
        // Run as this user and group (the caller must be root).
        std::optional<uid_t> user;
        std::optional<gid_t> group;
        // Variables set (a value) or removed (none) in its environment.
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        std::optional<std::string> workingFolder;
        // Its standard input: this file opened for reading, or closed when
        // the optional holds an empty path; by default this process's own.
        std::optional<std::string> standardInput;
        // Its standard output to this file, kept in the result.
        std::optional<std::string> standardOutput;
        // Else its standard output this descriptor of the caller's, not kept;
        // closed when negative.
        std::optional<int> standardOutputDescriptor;
        // SIGPIPE ignored, as a shell started with it ignored leaves it; else
        // at its default.
        bool sigpipeIgnored = false;
    };

    explicit AddProcess(const std::vector<std::string>& arguments) : AddProcess(arguments, {}) {}
    AddProcess(const std::vector<std::string>& arguments, const Options& options);
    ~AddProcess();  // kills and reaps it if still running
    AddProcess(const AddProcess&) = delete;
    AddProcess& operator=(const AddProcess&) = delete;

    void kill();
    // Sends it `signal` (SIGKILL is kill()).
    void signal(int signal);
    // Waits for it to end.
    AddResult finish();
    // Its result if it has ended, without waiting. Its standard error is read
    // only then, so it must write less than a pipe holds.
    [[nodiscard]] std::optional<AddResult> ended();
    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    [[nodiscard]] std::string readErrors() const;
    [[nodiscard]] AddResult resultOf(int status);

    pid_t pid_ = -1;
    int errors_ = -1;  // read end of its standard error
    std::optional<std::string> output_;
};

[[nodiscard]] AddResult runAdd(const std::vector<std::string>& arguments,
                               const AddProcess::Options& options = {});

// How long one Add takes as a process of its own, for tests that must strike
// at moments spread across an Add; zero when it fails.
[[nodiscard]] std::chrono::microseconds timedAdd(const std::vector<std::string>& arguments);

}  // namespace tessaril::test
