# Fails the build when a file of the core includes a Qt header. Qt's headers are
# not on the core's include path either, so this mostly makes the failure say why.
file(GLOB_RECURSE sources "${LOGIC_DIR}/*.h" "${LOGIC_DIR}/*.cpp")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]*/)")
    if(hits)
        message(FATAL_ERROR "${source} includes a Qt header, but the core must stay toolkit-free: ${hits}")
    endif()
endforeach()
