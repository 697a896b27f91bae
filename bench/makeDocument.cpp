// tessaril-bench-document BYTES PATH: writes the document that repeated Adds
// of sample briefs leave, about BYTES bytes on disk (CR LF line ends).
#include <cstdlib>
#include <iostream>
#include <string>

#include "RepeatedAddsDocument.h"
#include "platform/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tessaril-bench-document BYTES PATH\n";
        return 2;
    }
    const std::uint64_t bytes = std::strtoull(argv[1], nullptr, 10);
    const std::size_t briefCount = tessaril::RepeatedAddsDocument::briefCountForSize(bytes);
    try {
        tessaril::TextFile file;
        file.open(argv[2], tessaril::TextFile::Mode::CreateWrite);
        tessaril::RepeatedAddsDocument::write(briefCount, tessaril::SampleBriefs::typed, file);
        file.close();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    std::cout << briefCount << '\n';
    return 0;
}
