# The one version number is project(VERSION), and it must be CHANGELOG.md's newest release:
# the commit that cuts a release changes both. Everything that shows the version (the version
# resources, the command-line tool, the package) takes it from here. The copyright holder is
# the LICENSE's copyright line, read here for the version resources' CompanyName and
# LegalCopyright.
#
# qzamqpws_version: an interface target whose include directory holds the generated
# qzamqpws_version.h (the numeric parts, QZAMQPWS_VERSION_NUMBER "X.Y.Z", and through
# qzamqpws_version_string.h the build's QZAMQPWS_VERSION_STRING). The string follows the git
# state (cmake/VersionString.cmake), so it is written at every build, not at configure time:
# a new commit needs no new configure step to be named.
set(QZ_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# The fourth field of a Windows version: 0 unless project(VERSION) names one.
if(PROJECT_VERSION_TWEAK STREQUAL "")
    set(QZ_VERSION_TWEAK 0)
else()
    set(QZ_VERSION_TWEAK ${PROJECT_VERSION_TWEAK})
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md QZ_NEWEST_RELEASE REGEX "^## \\[[0-9]" LIMIT_COUNT 1)
string(REGEX REPLACE "^## \\[([^]]*)\\].*" "\\1" QZ_NEWEST_RELEASE "${QZ_NEWEST_RELEASE}")
if(NOT QZ_NEWEST_RELEASE STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "project(VERSION) is ${PROJECT_VERSION} but CHANGELOG.md's newest release is "
        "\"${QZ_NEWEST_RELEASE}\": a release changes both")
endif()

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QZ_LEGAL_COPYRIGHT REGEX "^Copyright \\(c\\) [0-9]+ " LIMIT_COUNT 1)
if(NOT QZ_LEGAL_COPYRIGHT)
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" QZ_COMPANY_NAME "${QZ_LEGAL_COPYRIGHT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/qzamqpws_version.h.in ${QZ_GENERATED_DIR}/qzamqpws_version.h @ONLY)

# Without git the string says so ("+nogit"); the script looks once more in case it came since.
find_package(Git QUIET)
set(QZ_VERSION_STRING_HEADER ${QZ_GENERATED_DIR}/qzamqpws_version_string.h)
# QZ_VERSION_STRING_ARGS: cmake ${QZ_VERSION_STRING_ARGS} -P ${QZ_VERSION_STRING_SCRIPT} prints
# the build's version string (the tests compare with it).
set(QZ_VERSION_STRING_ARGS -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
    -DGIT=${GIT_EXECUTABLE})
set(QZ_VERSION_STRING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VersionString.cmake)
add_custom_target(qzamqpws_version_string ALL
    COMMAND ${CMAKE_COMMAND} ${QZ_VERSION_STRING_ARGS} -DOUTPUT=${QZ_VERSION_STRING_HEADER}
            -P ${QZ_VERSION_STRING_SCRIPT}
    BYPRODUCTS ${QZ_VERSION_STRING_HEADER}
    COMMENT "Naming the build from the git state"
    VERBATIM)
add_library(qzamqpws_version INTERFACE)
target_include_directories(qzamqpws_version INTERFACE ${QZ_GENERATED_DIR})
# Followed by every target that links qzamqpws_version.
add_dependencies(qzamqpws_version qzamqpws_version_string)
