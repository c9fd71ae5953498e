# The DLL as Windows C and C++ developers consume it: version resources,
# import libraries for GNU and MSVC-style linkers, `cmake --install` into
# bin/ lib/ include/ share/doc/qzamqpws/, a CMake package config, and the
# zip that `./dev package` makes (make-package.py). Included on Windows after
# the DLL and the tools exist.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QZ_DEF_FILE ${PROJECT_SOURCE_DIR}/entry/qzamqpws.def)
set(QZ_CONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qzamqpws)

# qz_version_resource(TARGET FILETYPE DESCRIPTION): the one version resource template,
# filled for one binary.
function(qz_version_resource target filetype description)
    set(QZ_RC_FILETYPE ${filetype})
    set(QZ_RC_DESCRIPTION "${description}")
    get_target_property(QZ_RC_INTERNAL_NAME ${target} OUTPUT_NAME)
    if(NOT QZ_RC_INTERNAL_NAME)
        set(QZ_RC_INTERNAL_NAME ${target})
    endif()
    if(filetype STREQUAL "VFT_DLL")
        set(QZ_RC_FILENAME ${QZ_RC_INTERNAL_NAME}.dll)
    else()
        set(QZ_RC_FILENAME ${QZ_RC_INTERNAL_NAME}.exe)
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionResource.rc.in
        ${QZ_GENERATED_DIR}/${QZ_RC_FILENAME}.rc @ONLY)
    target_sources(${target} PRIVATE ${QZ_GENERATED_DIR}/${QZ_RC_FILENAME}.rc)
    # The resource compiler's includes are not scanned: a new version string recompiles it.
    set_source_files_properties(${QZ_GENERATED_DIR}/${QZ_RC_FILENAME}.rc
        TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${QZ_VERSION_STRING_HEADER})
    add_dependencies(${target} qzamqpws_version_string)
endfunction()

qz_version_resource(qzamqpws VFT_DLL "${PROJECT_DESCRIPTION}")

# GNU ld writes libqzamqpws.dll.a while linking the DLL (its exports are
# the .def file's). MSVC-style linkers want the short import format with
# the SAFESEH mark, which only llvm-dlltool writes.
find_program(QZ_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(QZ_MSVC_IMPLIB ${CMAKE_BINARY_DIR}/lib/qzamqpws.lib)
add_custom_command(OUTPUT ${QZ_MSVC_IMPLIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
    COMMAND ${QZ_LLVM_DLLTOOL} -m i386 -d ${QZ_DEF_FILE} -D $<TARGET_FILE_NAME:qzamqpws> -l ${QZ_MSVC_IMPLIB}
    DEPENDS ${QZ_DEF_FILE}
    COMMENT "Generating qzamqpws.lib for MSVC-style linkers"
    VERBATIM)
add_custom_target(qzamqpws_msvc_implib ALL DEPENDS ${QZ_MSVC_IMPLIB})

# strip dates the PE header it rewrites with the time of the install unless SOURCE_DATE_EPOCH
# is set: 0 for the install's strip, as the linker writes it (--no-insert-timestamp), so that
# `cmake --install --strip` gives the same bytes whenever it runs.
install(CODE "set(ENV{SOURCE_DATE_EPOCH} 0)")
install(TARGETS qzamqpws
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${QZ_MSVC_IMPLIB} DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/qzamqpws.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/qzamqpwsConfig.cmake.in
    ${CMAKE_BINARY_DIR}/cmake/qzamqpwsConfig.cmake
    INSTALL_DESTINATION ${QZ_CONFIG_INSTALL_DIR}
    PATH_VARS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
# The version file looks at the version only: the config file itself turns away 64-bit
# consumers, with a message that says why instead of the generic "not compatible".
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/qzamqpwsConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion
    ARCH_INDEPENDENT)
install(FILES ${CMAKE_BINARY_DIR}/cmake/qzamqpwsConfig.cmake
              ${CMAKE_BINARY_DIR}/cmake/qzamqpwsConfigVersion.cmake
    DESTINATION ${QZ_CONFIG_INSTALL_DIR})

# The command-line tool (qzamqpws.exe) and the stand-in host service.
qz_version_resource(qzamqpws_cli VFT_APP "qzamqpws command-line tool")
qz_version_resource(qzhostsvc VFT_APP "Stand-in AMQP web-service host service")
install(TARGETS qzamqpws_cli qzhostsvc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# .gitattributes keeps the examples' bytes as written in git; it is no example.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION ${CMAKE_INSTALL_DOCDIR}
    PATTERN .gitattributes EXCLUDE)

# ./dev package: build/win32/dist/qzamqpws-<version string>-win32.zip and its .sha256, the
# same bytes from every build of one commit (the script reads the version string the build
# wrote).
configure_file(${CMAKE_CURRENT_LIST_DIR}/make-package.py.in ${CMAKE_BINARY_DIR}/make-package.py @ONLY)
