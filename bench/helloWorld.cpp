// The least a C++ program does that prints a line: what tessaril-add's start
// (its --version) is compared with.
#include <iostream>

int main() {
    std::cout << "hello, world\n";
    return 0;
}
