# The programs are built with the library search path they are installed
# with. Otherwise CMake links them with a stand-in of as many empty entries
# (qt_standard_project_setup gives installed programs $ORIGIN:$ORIGIN/../lib),
# to be overwritten in place on install; and an empty entry is the working
# folder to the loader, so the build tree's programs, and the tests that run
# them, would load a libexpat.so.1 from wherever they are run. They link no
# library of ours, so they need no build tree path of their own.
function(tessaril_install_program target)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "" BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
