# The one version number is project(VERSION); everything that shows it
# (the DLL's version resource, the command-line tool, the package) takes it
# from here.
#
# qzamqpws_version: an interface target whose include directory holds the
# generated qzamqpws_version.h (QZAMQPWS_VERSION_STRING and its parts).
set(QZ_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qzamqpws_version.h.in ${QZ_GENERATED_DIR}/qzamqpws_version.h @ONLY)
add_library(qzamqpws_version INTERFACE)
target_include_directories(qzamqpws_version INTERFACE ${QZ_GENERATED_DIR})
