# Compiles what the fuzz build compiles (the screen-free layers and the fuzz
# targets) with clang, from the test build's own compile commands. clang
# refuses some constructs GCC takes, and only the fuzz build uses clang, so a
# source it refuses would otherwise break `make fuzz` without any test
# noticing. The refusals come from parsing and checking, not from generating
# code, so each source is only checked (-fsyntax-only); the Qt and standard
# headers they include are read once into a precompiled header, and a rerun
# checks again only the sources whose files changed. Linking the targets and
# running them over their inputs is `make fuzz`'s.
#
#   cmake -DBUILD_DIR=<test build> -DCHECK_DIR=<folder> -DCXX=<clang++>
#         -DTARGETS=<target|target|…> -DJOBS=<n> -P CheckFuzzBuild.cmake
#
# TARGETS names the targets whose compile commands are checked.
foreach(variable BUILD_DIR CHECK_DIR TARGETS JOBS)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()
if(NOT CXX OR NOT EXISTS "${CXX}")
    message(FATAL_ERROR "No clang to check the fuzzed sources with (${CXX}); "
                        "scripts/install-deps.sh --fuzz installs it")
endif()
find_program(NINJA NAMES ninja ninja-build REQUIRED)

# Ninja's escapes: in a path of a build line, and in a variable's value.
function(ninja_path out path)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE " " "$ " path "${path}")
    string(REPLACE ":" "$:" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
function(ninja_value out value)
    string(REPLACE "$" "$$" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(sources)
set(indices)
set(groups) # one precompiled header for each set of flags but the include folders
foreach(index RANGE ${last})
    string(JSON command GET "${commands}" ${index} command)
    if(NOT command MATCHES "CMakeFiles/(${TARGETS})\\.dir/")
        continue()
    endif()
    string(JSON source GET "${commands}" ${index} file)
    # CMake writes "<compiler> <flags> -o <object> -c <source>".
    if(NOT command MATCHES "^[^ ]+ (.*) -o [^ ]+ -c [^ ]+$")
        message(FATAL_ERROR "A compile command of another shape than expected: ${command}")
    endif()
    set(flags "${CMAKE_MATCH_1}")
    string(REGEX REPLACE " -(I|isystem ?)[^ ]+" "" key "${flags}")
    list(FIND groups "${key}" group)
    if(group EQUAL -1)
        list(LENGTH groups group)
        list(APPEND groups "${key}")
        set(group_flags_${group} "${flags}")
    endif()
    list(APPEND sources "${source}")
    set(source_${index} "${source}")
    set(source_group_${index} ${group})
    set(source_flags_${index} "${flags}")
    list(APPEND indices ${index})
endforeach()
if(NOT sources)
    message(FATAL_ERROR "No compile commands of ${TARGETS} in ${BUILD_DIR}")
endif()

# What goes into the precompiled header: every header the checked sources and
# the headers beside them take from outside the project.
set(folders)
foreach(source IN LISTS sources)
    get_filename_component(folder "${source}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)
set(outside)
foreach(folder IN LISTS folders)
    file(GLOB files "${folder}/*.h" "${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^#include <[^>]+>")
        list(APPEND outside ${lines})
    endforeach()
endforeach()
list(REMOVE_DUPLICATES outside)
list(SORT outside)
list(JOIN outside "\n" prefix)
file(CONFIGURE OUTPUT ${CHECK_DIR}/prefix.h CONTENT "${prefix}\n" @ONLY)

file(TO_CMAKE_PATH "${CXX}" cxx)
ninja_value(cxx "${cxx}")
string(CONCAT ninja "# Made by CheckFuzzBuild.cmake at every run.\n"
          "rule header\n"
          "  command = ${cxx} $flags -x c++-header $in -o $out -MD -MF $out.d\n"
          "  depfile = $out.d\n  deps = gcc\n  description = clang (precompiled header) $out\n"
          "rule check\n"
          "  command = ${cxx} $flags -include-pch $header -fsyntax-only $in -MD -MF $out.d"
          " && touch $out\n"
          "  depfile = $out.d\n  deps = gcc\n  description = clang $in\n")
list(LENGTH groups group_count)
math(EXPR last_group "${group_count} - 1")
foreach(group RANGE ${last_group})
    ninja_value(flags "${group_flags_${group}}")
    string(APPEND ninja "build prefix-${group}.pch: header prefix.h\n  flags = ${flags}\n")
endforeach()
foreach(index IN LISTS indices)
    get_filename_component(name "${source_${index}}" NAME)
    ninja_path(input "${source_${index}}")
    ninja_value(flags "${source_flags_${index}}")
    set(group ${source_group_${index}})
    string(APPEND ninja "build checked/${index}-${name}.stamp: check ${input} | prefix-${group}.pch\n"
                        "  flags = ${flags}\n  header = prefix-${group}.pch\n")
endforeach()
file(WRITE ${CHECK_DIR}/build.ninja "${ninja}")
file(MAKE_DIRECTORY ${CHECK_DIR}/checked)

execute_process(COMMAND ${NINJA} -C ${CHECK_DIR} -j ${JOBS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "clang refused a source that the fuzz build compiles (above)")
endif()
