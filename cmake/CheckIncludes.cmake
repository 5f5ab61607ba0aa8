# Refuses the includes that would get around the layers (cmake/Layers.cmake):
# a layer sees only the headers of its own folders and the layers below it,
# but a quoted include is looked up beside the including file first, so
# "../workspace/view_flags.h" or "network/update_checker.h" from platform/
# would find a header the layer must not see. Every include of src/ names its
# header by the path from src/.
#
#   cmake -DSOURCE_DIR=<src> -P CheckIncludes.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(refused "")
foreach(path IN LISTS files)
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "(^|/)\\.\\.?(/|$)")
            string(APPEND refused "${shown}: ${line}: a path with . or .. in it\n")
        elseif(NOT folder STREQUAL SOURCE_DIR AND EXISTS ${folder}/${header})
            string(APPEND refused "${shown}: ${line}: found beside the file, not from src/\n")
        endif()
    endforeach()
endforeach()
if(refused)
    message(FATAL_ERROR "Includes that get around the layers:\n${refused}"
                        "Include a header by its path from src/; see HACKING.md.")
endif()
