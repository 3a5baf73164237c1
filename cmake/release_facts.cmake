# What the Debian package and the Windows resources say about the program,
# read from the files that already say it, so that each fact has one home:
#
#   CELLFORGE_COPYRIGHT         LICENSE's copyright line, e.g. "Copyright (c) 2026 The Cellforge developers"
#   CELLFORGE_COPYRIGHT_YEARS   its years ("2026"), CELLFORGE_COPYRIGHT_HOLDER its holder
#   CELLFORGE_LICENSE_TERMS     LICENSE's text after the copyright line
#   CELLFORGE_SUMMARY           the metainfo's one-line summary
#   CELLFORGE_DESCRIPTION       the metainfo's description: its paragraphs' lines as
#                               written, unindented, paragraphs apart by an empty line
#   CELLFORGE_RELEASES          the metainfo's releases, newest first, as VERSION=DATE
#
# The version itself is the CMake project's; the newest release must be it.
include_guard(DIRECTORY)

file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
if(NOT _licence MATCHES "\nCopyright \\(c\\) ([0-9, -]+) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEARS HOLDER'")
endif()
set(CELLFORGE_COPYRIGHT_YEARS "${CMAKE_MATCH_1}")
set(CELLFORGE_COPYRIGHT_HOLDER "${CMAKE_MATCH_2}")
set(CELLFORGE_COPYRIGHT "Copyright (c) ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
string(STRIP "${CMAKE_MATCH_3}" CELLFORGE_LICENSE_TERMS)

set(_metainfo_template ${PROJECT_SOURCE_DIR}/data/cellforge.metainfo.xml.in)
file(READ ${_metainfo_template} _metainfo)
if(NOT _metainfo MATCHES "<summary>([^<]+)</summary>")
    message(FATAL_ERROR "${_metainfo_template} has no <summary>")
endif()
set(CELLFORGE_SUMMARY "${CMAKE_MATCH_1}")

string(REGEX MATCHALL "<p>[^<]+</p>" _paragraphs "${_metainfo}")
set(CELLFORGE_DESCRIPTION "")
foreach(_paragraph IN LISTS _paragraphs)
    string(REGEX REPLACE "^<p>[ \n]*|[ \n]*</p>$" "" _paragraph "${_paragraph}")
    string(REGEX REPLACE "\n +" "\n" _paragraph "${_paragraph}")
    if(CELLFORGE_DESCRIPTION)
        string(APPEND CELLFORGE_DESCRIPTION "\n\n")
    endif()
    string(APPEND CELLFORGE_DESCRIPTION "${_paragraph}")
endforeach()

string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[0-9-]+\"" _releases "${_metainfo}")
set(CELLFORGE_RELEASES "")
foreach(_release IN LISTS _releases)
    string(REGEX REPLACE "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"" "\\1=\\2"
           _release "${_release}")
    list(APPEND CELLFORGE_RELEASES "${_release}")
endforeach()
set(_newest_version none)
if(CELLFORGE_RELEASES)
    list(GET CELLFORGE_RELEASES 0 _newest_version)
    string(REGEX REPLACE "=.*" "" _newest_version "${_newest_version}")
endif()
if(NOT _newest_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "the newest <release> in ${_metainfo_template} is ${_newest_version}, "
                        "not the project's version ${PROJECT_VERSION}: add its release there")
endif()
