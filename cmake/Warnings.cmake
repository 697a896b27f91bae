# Every target of ours gets the same warnings; CI turns them into errors.
# Third-party headers (Qt, GoogleTest, Google Benchmark) come in as system
# headers, so these warnings are about our own code only.

# Targets that don't get one of the stricter warnings yet, because their code
# is being rewritten and still trips it. Take a name out of a list once its
# target builds clean with that warning; an empty list means every target has it.
#
# -Wnull-dereference: GCC 12 reports a null stream buffer inside libstdc++ where
# a whole stream is read through std::istreambuf_iterator (src/app/add/
# AddCommandLine.cpp readStoryFile, tests/support/Files.cpp readBytes).
set(TESSARIL_DEFERRED_null-dereference tessaril_add_cli tessaril_test_support)
# -Wsign-conversion: int literals looped over as std::size_t
# (tests/briefs/LineReader_test.cpp) and an int added to an unsigned count
# (tests/ui/SystemMenu_test.cpp).
set(TESSARIL_DEFERRED_sign-conversion LineReader_test SystemMenu_test)
set(TESSARIL_DEFERRED_conversion)
set(TESSARIL_DEFERRED_old-style-cast)

function(tessaril_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-qual -Wformat=2 -Wimplicit-fallthrough)
    foreach(warning conversion sign-conversion old-style-cast null-dereference)
        if(NOT target IN_LIST TESSARIL_DEFERRED_${warning})
            target_compile_options(${target} PRIVATE -W${warning})
        endif()
    endforeach()
    if(TESSARIL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
