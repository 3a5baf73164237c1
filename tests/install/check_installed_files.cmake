# Checks what the validators do not: every file where the desktop looks for
# it, the theme icon a 32 x 32 PNG, and the desktop entry naming that icon.
set(desktop_entry ${DATA_DIR}/applications/${APP_ID}.desktop)
set(png_icon ${DATA_DIR}/icons/hicolor/32x32/apps/${APP_ID}.png)
set(svg_icon ${DATA_DIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(file
        ${PROGRAM}
        ${desktop_entry}
        ${DATA_DIR}/metainfo/${APP_ID}.metainfo.xml
        ${png_icon}
        ${svg_icon}
        ${DOC_DIR}/LICENSE
        ${MAN_DIR}/man1/cellforge.1.gz)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# PNG: the 8-byte signature, then the IHDR chunk with width and height.
file(READ ${png_icon} header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)$")
    message(FATAL_ERROR "the 32x32 icon is no PNG")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "00000020" OR NOT CMAKE_MATCH_2 STREQUAL "00000020")
    message(FATAL_ERROR "the 32x32 icon is 0x${CMAKE_MATCH_1} by 0x${CMAKE_MATCH_2} pixels")
endif()

file(READ ${svg_icon} svg)
if(NOT svg MATCHES "<svg")
    message(FATAL_ERROR "the scalable icon is no SVG")
endif()

file(STRINGS ${desktop_entry} icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "the desktop entry names the icon '${icon_line}'")
endif()
