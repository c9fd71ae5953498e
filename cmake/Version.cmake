# The one version number is project(VERSION); everything that shows it
# (the version resources, the command-line tool, the package) takes it from
# here. The copyright holder is the LICENSE's copyright line, read here for
# the version resources' CompanyName and LegalCopyright.
#
# qzamqpws_version: an interface target whose include directory holds the
# generated qzamqpws_version.h (QZAMQPWS_VERSION_STRING and its
# numeric parts).
set(QZ_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# The fourth field of a Windows version: 0 unless project(VERSION) names one.
if(PROJECT_VERSION_TWEAK STREQUAL "")
    set(QZ_VERSION_TWEAK 0)
else()
    set(QZ_VERSION_TWEAK ${PROJECT_VERSION_TWEAK})
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QZ_LEGAL_COPYRIGHT REGEX "^Copyright \\(c\\) [0-9]+ " LIMIT_COUNT 1)
if(NOT QZ_LEGAL_COPYRIGHT)
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" QZ_COMPANY_NAME "${QZ_LEGAL_COPYRIGHT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/qzamqpws_version.h.in ${QZ_GENERATED_DIR}/qzamqpws_version.h @ONLY)
add_library(qzamqpws_version INTERFACE)
target_include_directories(qzamqpws_version INTERFACE ${QZ_GENERATED_DIR})
