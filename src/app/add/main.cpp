#include <unistd.h>

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/add/AddCommandLine.h"

int main(int argc, char** argv) {
    // Whatever is left uncaught below (out of memory, say) is told here, not
    // left to abort: the document is only ever replaced whole.
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        return tessaril::runAddCommandLine(arguments, STDIN_FILENO, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "tessaril-add: " << error.what() << '\n';
        return tessaril::AddExit::kDocumentFailed;
    }
}
