# Fails when a file outside the main road includes one of its headers: every
# unit sits below program/, and only program/ (with the tests and benchmarks
# that drive it) may reach up into it. Run as
#   cmake -DSOURCE_DIR=<repository> -P check_layout.cmake
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(offenders "")
foreach(entry ${top_entries})
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${entry} OR entry MATCHES "^(program|tests|bench|build.*|data|tools|scripts|\\..*)$")
        continue()
    endif()
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${entry}/*.h ${SOURCE_DIR}/${entry}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]program/")
        if(includes)
            file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
            list(APPEND offenders "${name}: ${includes}")
        endif()
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Only program/ may include its own headers:\n  ${text}")
endif()
message(STATUS "No unit outside program/ includes a header of it.")
