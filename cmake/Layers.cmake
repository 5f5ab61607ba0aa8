# The layers of src/ as libraries the build keeps apart. Each folder (or a few
# folders together) is one static library that names the libraries it builds
# on. It compiles against an include folder of its own, made here, that holds
# links to the headers of its folders and of every library below it, and to
# nothing else: an include that reaches up or sideways finds no header.
#
#   quillmere_layer(<name> FOLDERS <folder>... [USES <layer>...] [LINKS <library>...]
#                   [SOURCES <file>...])
#
# FOLDERS are relative to src/ and hold the library's sources and headers
# (a subfolder such as platform/network is a folder of its own). USES names
# the layers this one may include and link; LINKS adds other libraries (Qt).
function(quillmere_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;LINKS;SOURCES")
    set(sources ${arg_SOURCES})
    # Every header is compiled once inside its own layer, those no source of
    # the layer includes too: an include reaching up from a header alone
    # fails as it would from a source.
    set(header_check "// Made by the build: every header of ${name}, compiled in its layer.\n")
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
        list(APPEND sources ${found})
        file(GLOB own_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
        foreach(header IN LISTS own_headers)
            get_filename_component(file ${header} NAME)
            string(APPEND header_check "#include \"${folder}/${file}\"\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers/${name}_headers.cpp
         CONTENT "${header_check}" @ONLY)
    list(APPEND sources ${CMAKE_BINARY_DIR}/layers/${name}_headers.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_LINKS})

    # What this layer sees: its own folders and everything its layers see.
    set(visible ${arg_FOLDERS})
    foreach(use IN LISTS arg_USES)
        get_property(below GLOBAL PROPERTY QUILLMERE_LAYER_FOLDERS_${use})
        if(NOT below)
            message(FATAL_ERROR "${name} uses ${use}, which is not a layer declared before it")
        endif()
        list(APPEND visible ${below})
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set_property(GLOBAL PROPERTY QUILLMERE_LAYER_FOLDERS_${name} ${visible})

    # One link per header, so that seeing platform/ does not mean seeing
    # platform/network/. New headers are picked up when the build re-globs.
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(REMOVE_RECURSE ${root})
    foreach(folder IN LISTS visible)
        file(MAKE_DIRECTORY ${root}/${folder})
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
        foreach(header IN LISTS headers)
            get_filename_component(file ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${folder}/${file} SYMBOLIC)
        endforeach()
    endforeach()
    target_include_directories(${name} PRIVATE ${root})
endfunction()
