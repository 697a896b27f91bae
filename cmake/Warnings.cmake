# Every target of ours gets the same warnings; CI turns them into errors.
# Third-party headers (Qt, GoogleTest, Google Benchmark) come in as system
# headers, so these warnings are about our own code only.

function(tessaril_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wcast-qual -Wformat=2 -Wimplicit-fallthrough
        -Wconversion -Wsign-conversion -Wnull-dereference
        "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor;-Woverloaded-virtual;-Wold-style-cast>")
    if(TESSARIL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
