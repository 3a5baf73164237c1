# Writes the table of the characters that do not show, from Unicode's own data
# (Debian's unicode-data): the controls (Cc), the format characters (Cf), the
# line and paragraph separators (Zl, Zp) and every Default_Ignorable_Code_Point,
# each range with its kind, and the names of those that have one.
#
#   cmake -DUNICODE_DIR=/usr/share/unicode -DOUTPUT=table.inc -P hidden_character_table.cmake
#
# The kinds, strongest first: Bidi_Control (PropList.txt) is a direction
# control, Zl and Zp a separator, Cc a control, everything else a format
# character. Only the last two kinds' names go in: the program names the
# controls and the direction controls itself.

foreach(file UnicodeData.txt DerivedCoreProperties.txt PropList.txt)
    if(NOT EXISTS "${UNICODE_DIR}/${file}")
        message(FATAL_ERROR "${UNICODE_DIR}/${file} is missing: the table of characters that "
                            "do not show is made from Unicode's data (Debian: unicode-data, "
                            "which script/bootstrap installs)")
    endif()
endforeach()

file(STRINGS "${UNICODE_DIR}/DerivedCoreProperties.txt" version_line LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" unicode_version "${version_line}")

set(kind_rank_Direction 4)
set(kind_rank_Separator 3)
set(kind_rank_Control 2)
set(kind_rank_Format 1)
set(codes "")

# Gives `kind` to the code points from `first` to `last` (hexadecimal), unless
# a stronger kind has them already.
macro(take first last kind)
    math(EXPR from "0x${first}")
    math(EXPR to "0x${last}")
    foreach(code RANGE ${from} ${to})
        if(NOT DEFINED kind_${code})
            list(APPEND codes ${code})
            set(kind_${code} ${kind})
        elseif(kind_rank_${kind} GREATER kind_rank_${kind_${code}})
            set(kind_${code} ${kind})
        endif()
    endforeach()
endmacro()

# "0600..0605    ; Prop # ..." or "00AD          ; Prop # ..." lines of a property file.
macro(take_property file property kind)
    file(STRINGS "${UNICODE_DIR}/${file}" lines REGEX "^[0-9A-F]+(\\.\\.[0-9A-F]+)? *; ${property} ")
    if(NOT lines)
        message(FATAL_ERROR "${UNICODE_DIR}/${file} lists no ${property}")
    endif()
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^([0-9A-F]+)(\\.\\.([0-9A-F]+))?" range "${line}")
        set(first ${CMAKE_MATCH_1})
        set(last ${CMAKE_MATCH_3})
        if(NOT last)
            set(last ${first})
        endif()
        take(${first} ${last} ${kind})
    endforeach()
endmacro()

take_property(PropList.txt Bidi_Control Direction)

# UnicodeData.txt: code;name;category;... one code point a line (the big blocks
# given as First and Last lines hold none of these categories).
set(category_kind_Cc Control)
set(category_kind_Cf Format)
set(category_kind_Zl Separator)
set(category_kind_Zp Separator)
file(STRINGS "${UNICODE_DIR}/UnicodeData.txt" lines REGEX "^[0-9A-F]+;[^;]*;(Cc|Cf|Zl|Zp);")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9A-F]+);[^;]*;(..);" fields "${line}")
    take(${CMAKE_MATCH_1} ${CMAKE_MATCH_1} ${category_kind_${CMAKE_MATCH_2}})
endforeach()

take_property(DerivedCoreProperties.txt Default_Ignorable_Code_Point Format)

# The names, of every code point of the table that has one.
file(STRINGS "${UNICODE_DIR}/UnicodeData.txt" lines REGEX "^[0-9A-F]+;[^<;][^;]*;")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9A-F]+);([^;]*);" fields "${line}")
    math(EXPR code "0x${CMAKE_MATCH_1}")
    if(DEFINED kind_${code})
        set(name_${code} "${CMAKE_MATCH_2}")
    endif()
endforeach()

list(SORT codes COMPARE NATURAL)
set(ranges "")
set(names "")
set(range_count 0)
set(name_count 0)
set(open_first "")
macro(close_range)
    if(NOT open_first STREQUAL "")
        math(EXPR first_hex "${open_first}" OUTPUT_FORMAT HEXADECIMAL)
        math(EXPR last_hex "${open_last}" OUTPUT_FORMAT HEXADECIMAL)
        string(APPEND ranges "    {${first_hex}, ${last_hex}, HiddenKind::${open_kind}},\n")
        math(EXPR range_count "${range_count} + 1")
    endif()
endmacro()
foreach(code IN LISTS codes)
    set(kind ${kind_${code}})
    math(EXPR next "${open_last} + 1")
    if(open_first STREQUAL "" OR NOT code EQUAL next OR NOT kind STREQUAL open_kind)
        close_range()
        set(open_first ${code})
        set(open_kind ${kind})
    endif()
    set(open_last ${code})
    if(DEFINED name_${code} AND (kind STREQUAL "Format" OR kind STREQUAL "Separator"))
        string(TOLOWER "${name_${code}}" name)
        if(name MATCHES "^[aeiou]")
            set(name "an ${name}")
        else()
            set(name "a ${name}")
        endif()
        math(EXPR code_hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
        string(APPEND names "    {${code_hex}, \"${name}\"},\n")
        math(EXPR name_count "${name_count} + 1")
    endif()
endforeach()
close_range()

file(WRITE "${OUTPUT}"
     "// Made by hidden_character_table.cmake from Unicode ${unicode_version}'s data; do not edit.\n"
     "// ${range_count} ranges, ${name_count} names.\n\n"
     "constexpr HiddenRange kHiddenRanges[] = {\n${ranges}};\n\n"
     "constexpr HiddenName kHiddenNames[] = {\n${names}};\n")
