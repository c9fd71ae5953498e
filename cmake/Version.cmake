# The one version number is project(VERSION); everything that shows it
# (the DLL's version resource, the command-line tool, the package) takes it
# from here.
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
configure_file(${CMAKE_CURRENT_LIST_DIR}/qzamqpws_version.h.in ${QZ_GENERATED_DIR}/qzamqpws_version.h @ONLY)
add_library(qzamqpws_version INTERFACE)
target_include_directories(qzamqpws_version INTERFACE ${QZ_GENERATED_DIR})
