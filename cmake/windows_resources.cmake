# cellforge_add_windows_resources(TARGET): gives the Windows executable TARGET
# the application icon and its version information, compiled by the RC
# compiler (mingw's windres) from data/cellforge.rc.in. The icon is made from
# src/app/icons/cellforge.svg at build time, in every size Windows picks from:
# the small ones for lists and title bars, 256 for Explorer's large views
# (stored as PNG, as Windows takes it from Vista on).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/release_facts.cmake)

function(cellforge_add_windows_resources target)
    set(icon_sizes 16 20 24 32 40 48 64 256)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(ICOTOOL icotool REQUIRED)

    set(svg ${PROJECT_SOURCE_DIR}/src/app/icons/cellforge.svg)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows_icon)
    set(ico ${dir}/cellforge.ico)
    set(render_commands)
    set(bitmaps)
    set(large)
    foreach(size IN LISTS icon_sizes)
        set(png ${dir}/cellforge-${size}.png)
        list(APPEND render_commands COMMAND ${RSVG_CONVERT} --width ${size} --height ${size}
             --output ${png} ${svg})
        if(size LESS 256)
            list(APPEND bitmaps ${png})
        else()
            list(APPEND large --raw=${png})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${ico}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        ${render_commands}
        COMMAND ${ICOTOOL} --create --output ${ico} ${bitmaps} ${large}
        DEPENDS ${svg}
        COMMENT "Making the Windows icon cellforge.ico from cellforge.svg"
        VERBATIM)

    # FILEVERSION takes four numbers; the project's version has two or more.
    set(parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
    foreach(part IN ITEMS PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            list(APPEND parts 0)
        else()
            list(APPEND parts ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    list(JOIN parts "," rc_version)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/cellforge.rc)
    configure_file(${PROJECT_SOURCE_DIR}/data/cellforge.rc.in ${rc} @ONLY)

    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
    target_sources(${target} PRIVATE ${rc} ${ico})
endfunction()
