#include <iostream>
#include <string_view>
#include <vector>

#include "app/add/AddCommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return tessaril::runAddCommandLine(arguments, std::cin, std::cout, std::cerr);
}
