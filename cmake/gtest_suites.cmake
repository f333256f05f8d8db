# Turns a test program's list of tests into CTest tests at CTest's start, one
# per test suite: the suite's tests run one after the other in one process.
# A sanitizer build pays about a second at every start of a test program (its
# checks register their records, and the leak check scans them at exit), while
# most tests take milliseconds. The tests of a parameterised suite, the rows of
# a table that each drive a whole run, still run one per process, and are
# started first since they are the longest.
#
# GoogleTest's gtest_discover_tests (PRE_TEST) runs this in place of its own
# script when CABSIM_TESTS_BY_SUITE is on: the same call, the same test file.

# One line of the CTest file, each argument quoted as it stands.
function(cabsim_suite_command VARIABLE COMMAND)
    set(line "${COMMAND}(")
    foreach(argument IN LISTS ARGN)
        string(APPEND line " [==[${argument}]==]")
    endforeach()
    set(${VARIABLE} "${${VARIABLE}}${line})\n" PARENT_SCOPE)
endfunction()

function(gtest_discover_tests_impl)
    cmake_parse_arguments(
        "" ""
        "NO_PRETTY_TYPES;NO_PRETTY_VALUES;TEST_EXECUTABLE;TEST_WORKING_DIR;TEST_PREFIX;TEST_SUFFIX;TEST_LIST;CTEST_FILE;TEST_DISCOVERY_TIMEOUT;TEST_XML_OUTPUT_DIR;TEST_FILTER"
        "TEST_EXTRA_ARGS;TEST_PROPERTIES;TEST_EXECUTOR"
        ${ARGN})

    set(filter)
    if(_TEST_FILTER)
        set(filter "--gtest_filter=${_TEST_FILTER}")
    endif()
    execute_process(COMMAND ${_TEST_EXECUTOR} "${_TEST_EXECUTABLE}" --gtest_list_tests ${filter}
                    WORKING_DIRECTORY "${_TEST_WORKING_DIR}"
                    TIMEOUT ${_TEST_DISCOVERY_TIMEOUT}
                    OUTPUT_VARIABLE output
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${_TEST_EXECUTABLE} failed (${result}):\n${output}")
    endif()

    # The listing: a suite's name ending in a dot, then its tests indented by
    # two spaces; either may carry a comment with the type or value.
    string(REPLACE ";" "\\;" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    set(suites)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(tests_${suite})
        elseif(line MATCHES "^  ([^ ]+)" AND DEFINED suite)
            list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
        endif()
    endforeach()

    set(script)
    set(names)
    foreach(suite IN LISTS suites)
        # Disabled tests stay out, as CTest would skip them.
        if(suite MATCHES "^DISABLED_|/DISABLED_")
            continue()
        endif()
        set(tests ${tests_${suite}})
        list(FILTER tests EXCLUDE REGEX "^DISABLED_")
        if(NOT tests)
            continue()
        endif()
        if(suite MATCHES "/")
            foreach(test IN LISTS tests)
                set(name "${_TEST_PREFIX}${suite}.${test}${_TEST_SUFFIX}")
                cabsim_suite_command(script add_test "${name}" ${_TEST_EXECUTOR} "${_TEST_EXECUTABLE}"
                                     "--gtest_filter=${suite}.${test}" ${_TEST_EXTRA_ARGS})
                cabsim_suite_command(script set_tests_properties "${name}" PROPERTIES
                                     WORKING_DIRECTORY "${_TEST_WORKING_DIR}"
                                     SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" COST 1000 ${_TEST_PROPERTIES})
                list(APPEND names "${name}")
            endforeach()
        else()
            # A skipped test does not mark the whole suite skipped: the others
            # ran, and one may have failed.
            set(name "${_TEST_PREFIX}${suite}.*${_TEST_SUFFIX}")
            cabsim_suite_command(script add_test "${name}" ${_TEST_EXECUTOR} "${_TEST_EXECUTABLE}"
                                 "--gtest_filter=${suite}.*" ${_TEST_EXTRA_ARGS})
            cabsim_suite_command(script set_tests_properties "${name}" PROPERTIES
                                 WORKING_DIRECTORY "${_TEST_WORKING_DIR}" ${_TEST_PROPERTIES})
            list(APPEND names "${name}")
        endif()
    endforeach()
    cabsim_suite_command(script set "${_TEST_LIST}" "${names}")
    file(WRITE "${_CTEST_FILE}" "${script}")
endfunction()
