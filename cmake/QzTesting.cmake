# qz_add_gtest(<name> SOURCES <files...> [LIBS <libs...>] [HEADERS <folders...>]
#              [OWN_WINE_PREFIX] [TEST_PREFIX <prefix>] [TIMEOUT <seconds>])
# A GoogleTest program whose cases ctest discovers from the program itself (--gtest_list_tests),
# so that a new case cannot silently not run. On Windows it runs under Wine with the fixture that
# keeps one wineserver up for the whole run; with OWN_WINE_PREFIX each case runs instead in a
# fresh copy of the end-to-end tests' template prefix (tests/e2e), with a Service Control
# Manager of its own, so that cases which wait overlap under ctest -j.
# Each case is labelled with its program's name (ctest -L support_tests), and a parameterised
# case is named by its name generator alone (not by the value gtest prints beside it).
# A test program sees the include roots of the parts in LIBS and tests/' own helpers
# ("tests/..."), never the whole source tree: a test of a part cannot include a part above it.
# HEADERS names folders of the source tree (entry, tools/qzamqpws) whose headers it includes
# without linking their library: a name, or a source it builds itself against another one.
include(GoogleTest)

set(QZ_E2E_TEMPLATE ${CMAKE_BINARY_DIR}/tests/e2e/template)

function(qz_add_gtest name)
    cmake_parse_arguments(ARG "OWN_WINE_PREFIX" "TEST_PREFIX;TIMEOUT" "SOURCES;LIBS;HEADERS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    qz_include_root(${name} PRIVATE tests ${PROJECT_SOURCE_DIR}/tests)
    foreach(folder IN LISTS ARG_HEADERS)
        qz_include_root(${name} PRIVATE ${folder} ${PROJECT_SOURCE_DIR}/${folder})
    endforeach()
    set(properties LABELS ${name})
    if(ARG_TIMEOUT)
        list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
    endif()
    set(discovery_timeout 5)
    set(working_directory ${CMAKE_CURRENT_BINARY_DIR})
    if(ARG_OWN_WINE_PREFIX)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
            "sh;${PROJECT_SOURCE_DIR}/tests/e2e/run-in-prefix.sh;${QZ_E2E_TEMPLATE};${CMAKE_CURRENT_BINARY_DIR}/prefixes;${CMAKE_BINARY_DIR}/qz-wine")
        list(APPEND properties FIXTURES_REQUIRED e2e_template)
    elseif(QZ_WIN32)
        list(APPEND properties FIXTURES_REQUIRED wine)
    endif()
    if(QZ_WIN32)
        set(discovery_timeout 60)
        set(working_directory ${QZ_RUNTIME_DIR})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT ${discovery_timeout}
        NO_PRETTY_VALUES
        TEST_PREFIX "${ARG_TEST_PREFIX}"
        WORKING_DIRECTORY ${working_directory}
        PROPERTIES ${properties})
    # Discovery lists nothing for a program that is not there: make that a failing test.
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_built.cmake
        CONTENT "if(NOT EXISTS \"$<TARGET_FILE:${name}>\")\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_built.cmake)
endfunction()

# Marks a plain add_test() test as one that runs under Wine.
function(qz_wine_test name)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS win32)
endfunction()
