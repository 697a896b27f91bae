// tessaril-bench-document [--short-lines] BYTES PATH: writes a document of
// about BYTES bytes on disk (CR LF line ends): by default the one that
// repeated Adds of sample briefs leave, with --short-lines a page made by hand,
// one element a line.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include "ManyShortLinesDocument.h"
#include "RepeatedAddsDocument.h"

#include "posix/FileDescriptor.h"
#include "posix/FileWriter.h"
#include "store/NewDocument.h"

int main(int argc, char** argv) {
    const bool shortLines = argc == 4 && std::string_view(argv[1]) == "--short-lines";
    if (argc != (shortLines ? 4 : 3)) {
        std::cerr << "usage: tessaril-bench-document [--short-lines] BYTES PATH\n";
        return 2;
    }
    const std::uint64_t bytes = std::strtoull(argv[argc - 2], nullptr, 10);
    try {
        const char* path = argv[argc - 1];
        tessaril::FileDescriptor fd(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!fd.isOpen()) {
            throw tessaril::fileError("Cannot open", path);
        }
        tessaril::FileWriter file(std::move(fd), path);
        tessaril::NewDocument document(file);
        if (shortLines) {
            tessaril::ManyShortLinesDocument::write(bytes, document);
        } else {
            tessaril::RepeatedAddsDocument::write(
                tessaril::RepeatedAddsDocument::briefCountForSize(bytes),
                tessaril::SampleBriefs::typed, document);
        }
        document.flush();
        file.close();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
