# qz_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <link> [<folder>])
# Gives <target> an include root of its own in the build tree that holds one link, <link>
# (for example support/core), to <folder> (the current source folder unless given): its headers
# are reached as "<link>/Name.h", and no other folder of the source tree is reached through it,
# so that an include of a folder the target does not link fails to compile.
function(qz_include_root target scope link)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARGC GREATER 3)
        set(folder ${ARGV3})
    endif()
    string(REPLACE "/" "-" name ${link})
    set(root ${CMAKE_BINARY_DIR}/roots/${name})
    get_filename_component(parent ${root}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${root}/${link} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()
