# Every target of ours gets the same warnings; CI turns them into errors.
function(tessaril_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-qual -Wformat=2 -Wimplicit-fallthrough)
    if(TESSARIL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
