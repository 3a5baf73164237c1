# The Debian package cellforge_<version>~deb<release>_<arch>.deb, made by
# CPack from what `cmake --install` installs, under /usr (script/release
# builds it):
#
#   cpack -G DEB --config <build>/CPackConfig.cmake
#
# Its Depends are worked out from the binary by dpkg-shlibdeps, with Qt's
# platform plugins beside them, and so hold only on the Debian release that it
# was built on: the version says which (1.0~deb12, 1.0~deb13; CELLFORGE_PACKAGE_VERSION),
# and sorts a later release's package after an earlier one's, so that an
# upgrade of the system to the next release takes its package too. Besides the
# installed files it carries what Debian wants in every package's doc folder:
# copyright, in Debian's machine-readable format with the terms of LICENSE,
# and changelog.gz, with one entry for every release in the metainfo.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/release_facts.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(_os_release "")
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release _os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
endif()
foreach(_line IN LISTS _os_release)
    string(REGEX REPLACE "^([A-Z_]+)=\"?([^\"]*)\"?$" "\\2" _value "${_line}")
    string(REGEX REPLACE "=.*" "" _key "${_line}")
    set(_os_${_key} "${_value}")
endforeach()
if(_os_ID STREQUAL "debian" AND _os_VERSION_ID)
    set(_release_suffix "~deb${_os_VERSION_ID}")
elseif(_os_ID AND _os_VERSION_ID)
    set(_release_suffix "~${_os_ID}${_os_VERSION_ID}")
else()
    # A release without a number, such as Debian's testing.
    set(_release_suffix "")
endif()
if(NOT _os_VERSION_CODENAME)
    set(_os_VERSION_CODENAME unstable)
endif()
set(CELLFORGE_PACKAGE_VERSION "${PROJECT_VERSION}${_release_suffix}" CACHE INTERNAL
    "The Debian package's version: the project's, then the release it was built for")
set(CPACK_DEBIAN_PACKAGE_VERSION ${CELLFORGE_PACKAGE_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CELLFORGE_COPYRIGHT_HOLDER} <developers@cellforge.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugins (xcb, wayland) are only recommended by Qt's libraries,
# but the program cannot start without one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CELLFORGE_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CELLFORGE_DESCRIPTION}")

set(_debian_dir ${CMAKE_BINARY_DIR}/debian)
set(_debian_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

# copyright: the licence's lines as a field's continuation lines.
string(REPLACE "\n\n" "\n.\n" license_terms "${CELLFORGE_LICENSE_TERMS}")
string(REPLACE "\n" "\n " license_terms " ${license_terms}")
configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright.in ${_debian_dir}/copyright @ONLY)

# changelog.gz: the package's version is the project's with the release's
# suffix, without a Debian revision (the package is native), so its changelog
# is changelog.gz; each release of the project is an entry for this Debian release.
set(_changelog "")
foreach(_release IN LISTS CELLFORGE_RELEASES)
    string(REPLACE "=" ";" _release "${_release}")
    list(GET _release 0 _version)
    list(GET _release 1 _date)
    execute_process(COMMAND date --utc --rfc-email --date=${_date}
                    OUTPUT_VARIABLE _date OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND _changelog
        "${CPACK_PACKAGE_NAME} (${_version}${_release_suffix}) ${_os_VERSION_CODENAME}; "
        "urgency=medium\n\n"
        "  * Release ${_version}.\n\n"
        " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${_date}\n\n")
endforeach()
string(STRIP "${_changelog}" _changelog)
file(WRITE ${_debian_dir}/changelog "${_changelog}\n")
# Compressed without a name or a time stamp, so that the same text gives the same bytes.
execute_process(COMMAND gzip -9 --no-name --stdout ${_debian_dir}/changelog
                OUTPUT_FILE ${_debian_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

# Only the package carries them: `cmake --install` leaves them out.
install(FILES ${_debian_dir}/copyright ${_debian_dir}/changelog.gz
        DESTINATION ${_debian_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")

include(CPack)
