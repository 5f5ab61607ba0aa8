# Builds the libFuzzer targets the way `make fuzz` does (clang, the fuzz
# build's sanitizers) in a folder of the test tree, then runs each once over
# the seed corpus. The fuzz build compiles the screen-free layers with another
# compiler than the rest of the suite, so a construct GCC takes can break it
# without any other test noticing.
#
#   cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<folder> -DCXX=<clang++> -DJOBS=<n>
#         -P CheckFuzzBuild.cmake
foreach(variable SOURCE_DIR BINARY_DIR JOBS)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()
if(NOT CXX OR NOT EXISTS "${CXX}")
    message(FATAL_ERROR "No clang to build the fuzz targets with (${CXX}); "
                        "scripts/install-deps.sh --fuzz installs it")
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " shown)
        message(FATAL_ERROR "Failed (${status}): ${shown}")
    endif()
endfunction()

# Without optimisation: a compiler's refusal does not depend on it, and the
# build is the quicker for it.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_BUILD_TYPE=Debug
    -DCMAKE_CXX_COMPILER=${CXX} -DQUILLMERE_FUZZ=ON)
run(${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${JOBS})

file(GLOB targets ${BINARY_DIR}/fuzz/fuzz_*)
list(FILTER targets EXCLUDE REGEX "_autogen$")
if(NOT targets)
    message(FATAL_ERROR "The fuzz build made no targets in ${BINARY_DIR}/fuzz")
endif()
foreach(target IN LISTS targets)
    # -runs=0: the seed inputs only, no search, so the entry's time is fixed.
    run(${target} -runs=0 ${SOURCE_DIR}/fuzz/corpus)
endforeach()
