// Throughput of the Add's parts on generated documents: the markup of one
// brief, the merge in memory, and a whole Add on a file (read, rewrite, sync).
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ManyShortLinesDocument.h"
#include "RepeatedAddsDocument.h"
#include "core/addBrief.h"
#include "core/markUpBrief.h"
#include "core/mergeBrief.h"
#include "posix/FileDescriptor.h"
#include "posix/FileWriter.h"
#include "store/FileDocumentStore.h"
#include "store/NewDocument.h"
#include "support/MemoryDocument.h"

namespace tessaril {
namespace {

// Counts what it is given: the merge's own work, without copying it anywhere.
class CountingSink : public DocumentSink {
public:
    void insert(std::string_view text) override {
        benchmark::DoNotOptimize(text.data());
        bytes_ += text.size();
    }
    void carryOver(std::string_view bytes) override {
        benchmark::DoNotOptimize(bytes.data());
        bytes_ += bytes.size();
    }
    void startOver() override { bytes_ = 0; }
    [[nodiscard]] std::size_t bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

// A document of about `bytes` bytes, in memory ("\n" line ends); made once.
const std::string& documentOfSize(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> documents;
    auto& document = documents[bytes];
    if (document.empty()) {
        StringSink sink;
        RepeatedAddsDocument::write(
            RepeatedAddsDocument::briefCountForSize(static_cast<std::uint64_t>(bytes)),
            SampleBriefs::typed, sink);
        document = sink.text();
    }
    return document;
}

// A page made by hand, one element a line, of about `bytes` bytes; made once.
const std::string& pageOfShortLines(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> pages;
    auto& page = pages[bytes];
    if (page.empty()) {
        StringSink sink;
        ManyShortLinesDocument::write(static_cast<std::uint64_t>(bytes), sink);
        page = sink.text();
    }
    return page;
}

void markUpBriefOfSampleText(benchmark::State& state) {
    const Brief typed = SampleBriefs::typed(4);
    for (auto _ : state) {
        const BriefFragments fragments = markUpBrief(typed);
        benchmark::DoNotOptimize(fragments.story.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(typed.headline.size() + typed.byline.size() +
                                                      typed.story.size()));
}
BENCHMARK(markUpBriefOfSampleText);

// One merge of a brief into `document` in memory per iteration.
void mergeInMemory(benchmark::State& state, const std::string& document) {
    const Brief brief = SampleBriefs::typed(1);
    for (auto _ : state) {
        StringLineSource source(document);
        CountingSink sink;
        mergeBrief(source, sink, brief);
        benchmark::DoNotOptimize(sink.bytes());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
}

void mergeBriefInMemory(benchmark::State& state) {
    mergeInMemory(state, documentOfSize(state.range(0)));
}
BENCHMARK(mergeBriefInMemory)
    ->Arg(6'000)
    ->Arg(60'000)
    ->Arg(600'000)
    ->Arg(6'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMillisecond);

void mergeBriefIntoShortLinesInMemory(benchmark::State& state) {
    mergeInMemory(state, pageOfShortLines(state.range(0)));
}
BENCHMARK(mergeBriefIntoShortLinesInMemory)
    ->Arg(6'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMillisecond);

// One merge per iteration into the new document's write buffer, as an Add
// makes it, the buffer written to /dev/null: the merge with the copies into
// the buffer and the checksum of what is written, without a disk.
void mergeThroughWriteBuffer(benchmark::State& state, const std::string& document) {
    const Brief brief = SampleBriefs::typed(1);
    for (auto _ : state) {
        FileWriter file(FileDescriptor(::open("/dev/null", O_WRONLY | O_CLOEXEC)), "/dev/null");
        if (file.descriptor() < 0) {
            state.SkipWithError("Cannot open /dev/null");
            return;
        }
        StringLineSource source(document);
        NewDocument sink(file);
        mergeBrief(source, sink, brief);
        sink.flush();
        benchmark::DoNotOptimize(file.writtenSizeAndChecksum());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
}

void mergeBriefThroughWriteBuffer(benchmark::State& state) {
    mergeThroughWriteBuffer(state, documentOfSize(state.range(0)));
}
BENCHMARK(mergeBriefThroughWriteBuffer)
    ->Arg(6'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMillisecond);

void mergeBriefIntoShortLinesThroughWriteBuffer(benchmark::State& state) {
    mergeThroughWriteBuffer(state, pageOfShortLines(state.range(0)));
}
BENCHMARK(mergeBriefIntoShortLinesThroughWriteBuffer)
    ->Arg(6'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMillisecond);

// The whole Add on a document on disk, in the folder $TMPDIR or /tmp: lock,
// read, write the replacement, sync it and rename it over. The document
// grows by one brief per iteration, which is lost in the noise.
void addToDocumentOnDisk(benchmark::State& state) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/tessaril-bench-" +
                             std::to_string(state.range(0)) + ".htm";
    try {
        FileWriter file(
            FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)),
            path);
        if (file.descriptor() < 0) {
            throw fileError("Cannot open", path);
        }
        NewDocument document(file);
        document.insert(documentOfSize(state.range(0)));
        document.flush();
        file.close();
    } catch (const std::system_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    const Brief brief = SampleBriefs::typed(1);
    FileDocumentStore store;
    for (auto _ : state) {
        const Outcome outcome = addBrief(brief, path, store);
        if (outcome.kind != Outcome::Kind::Done) {
            state.SkipWithError(outcome.reason.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(addToDocumentOnDisk)
    ->Arg(6'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tessaril

BENCHMARK_MAIN();
