# qz_add_gtest(<name> SOURCES <files...> [LIBS <libs...>])
# A GoogleTest program; on Windows it runs under Wine with the fixture that
# keeps one wineserver up for the whole run.
include(GoogleTest)

function(qz_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(QZ_WIN32)
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            WORKING_DIRECTORY ${QZ_RUNTIME_DIR}
            PROPERTIES FIXTURES_REQUIRED wine LABELS win32)
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            PROPERTIES LABELS native)
    endif()
endfunction()

# Marks a plain add_test() test as one that runs under Wine.
function(qz_wine_test name)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS win32)
endfunction()
