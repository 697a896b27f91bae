# The code is in layers, each one library: src/posix, src/core, src/store, and
# the front ends' src/app/common, src/app/gui and src/app/cli. A layer's
# headers are included by its folder ("store/SideFiles.h") and are found only
# by what links the layer: its include root, in the build tree, holds a link to
# its own folder and nothing else. So an include across a boundary that the
# links do not allow fails to compile.
function(tessaril_layer target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
    tessaril_warnings(${target})
endfunction()
