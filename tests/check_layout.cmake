# Fails when an include points up the floors of the code:
#  - every unit sits below program/, and only program/ (with the tests and
#    benchmarks that drive it) may reach up into it;
#  - the subsystems (route/, dynamics/, circuits/, sound/, links/) and the
#    shared state below them include no header of render/, vehicles/ or
#    program/: what they want on screen they leave in their state for
#    render/ to draw, and per-vehicle behaviour reaches them through the
#    role table;
#  - state/ includes none of the subsystems.
# Run as
#   cmake -DSOURCE_DIR=<repository> -P check_layout.cmake
set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]")
set(offenders "")

# The folders a file of a folder may not include from.
set(forbidden_state "render|vehicles|program|route|dynamics|circuits|sound|links")
set(forbidden_subsystem "render|vehicles|program")

file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry ${top_entries})
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${entry} OR entry MATCHES "^(program|tests|bench|build.*|data|tools|scripts|\\..*)$")
        continue()
    endif()
    if(entry STREQUAL "state")
        set(forbidden ${forbidden_state})
    elseif(entry MATCHES "^(route|dynamics|circuits|sound|links)$")
        set(forbidden ${forbidden_subsystem})
    else()
        set(forbidden "program")
    endif()
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${entry}/*.h ${SOURCE_DIR}/${entry}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "${include_line}(${forbidden})/")
        if(includes)
            file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
            list(JOIN includes ", " included)
            list(APPEND offenders "${name}: ${included}")
        endif()
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Includes that point up the layers (program/ above render/ and vehicles/, "
                        "those above the subsystems, the subsystems above state/):\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
