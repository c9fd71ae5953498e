# cmake -DSOURCE_DIR=DIR -DVERSION=X.Y.Z [-DGIT=PATH] [-DOUTPUT=FILE] -P VersionString.cmake
# The build's version string, from the git state of SOURCE_DIR alone (so that every build of one
# state says the same, and two different states never do):
#   X.Y.Z                 the release commit: the one that adds "## [X.Y.Z]" to CHANGELOG.md
#                         (none of its parents has that heading), with no tracked file changed
#   X.Y.Z+g<commit>       any other commit (its first 12 hexadecimal digits)
#   X.Y.Z+g<commit>.dirty the same with tracked files changed since that commit
#   X.Y.Z+nogit           no git, or SOURCE_DIR is not the top of a git work tree (an archive)
# A shallow clone whose HEAD hides its parents cannot tell the release, so it gives +g<commit>.
# With OUTPUT, writes it there as QZAMQPWS_VERSION_STRING (only when it changed, so that a
# build of an unchanged state rebuilds nothing); without, prints it.

function(qz_git out)
    execute_process(COMMAND ${GIT} --no-optional-locks -C ${SOURCE_DIR} ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        set(text "")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
    set(${out}_STATUS "${status}" PARENT_SCOPE)
endfunction()

# Whether COMMIT's CHANGELOG.md has a line that starts with HEADING.
function(qz_has_heading out commit heading)
    qz_git(changelog cat-file -p ${commit}:CHANGELOG.md)
    string(FIND "\n${changelog}" "\n${heading}" at)
    if(at EQUAL -1)
        set(${out} FALSE PARENT_SCOPE)
    else()
        set(${out} TRUE PARENT_SCOPE)
    endif()
endfunction()

function(qz_version_string out)
    set(${out} "${VERSION}+nogit" PARENT_SCOPE)
    if(NOT GIT)
        find_program(GIT git)
        if(NOT GIT)
            return()
        endif()
    endif()
    qz_git(top rev-parse --show-toplevel)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL "")
        return()
    endif()
    file(REAL_PATH "${top}" top)
    if(NOT top STREQUAL source)
        return()
    endif()

    qz_git(commit rev-parse HEAD)
    string(SUBSTRING "${commit}" 0 12 short)
    qz_git(unused diff --quiet HEAD --)
    set(dirty FALSE)
    if(NOT unused_STATUS EQUAL 0)
        set(dirty TRUE)
    endif()

    set(heading "## [${VERSION}]")
    qz_has_heading(release HEAD "${heading}")
    qz_git(line rev-list --parents -n 1 HEAD)
    string(REPLACE " " ";" parents "${line}")
    list(REMOVE_AT parents 0)
    qz_git(shallow rev-parse --is-shallow-repository)
    if(parents STREQUAL "" AND shallow STREQUAL "true")
        set(release FALSE)
    endif()
    foreach(parent IN LISTS parents)
        qz_has_heading(earlier ${parent} "${heading}")
        if(earlier)
            set(release FALSE)
        endif()
    endforeach()

    if(release AND NOT dirty)
        set(${out} "${VERSION}" PARENT_SCOPE)
    elseif(dirty)
        set(${out} "${VERSION}+g${short}.dirty" PARENT_SCOPE)
    else()
        set(${out} "${VERSION}+g${short}" PARENT_SCOPE)
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    if(NOT SOURCE_DIR OR NOT VERSION)
        message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -DVERSION=X.Y.Z [-DGIT=PATH] [-DOUTPUT=FILE] -P VersionString.cmake")
    endif()
    qz_version_string(version_string)
    if(OUTPUT)
        string(CONCAT content
            "/* Generated at build time from the git state (cmake/VersionString.cmake): do not edit. */\n"
            "#define QZAMQPWS_VERSION_STRING \"${version_string}\"\n")
        set(written "")
        if(EXISTS ${OUTPUT})
            file(READ ${OUTPUT} written)
        endif()
        if(NOT written STREQUAL content)
            file(WRITE ${OUTPUT} "${content}")
        endif()
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version_string}")
    endif()
endif()
