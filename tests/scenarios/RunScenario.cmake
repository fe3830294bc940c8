# Runs one scenario file: funpark --headless --script FILE --data-dir DIR,
# in a data dir made empty for this run. The comment lines at the top of the
# file may say
#   # args: --fps 30 ...   more command-line options
#   # exit: N              the exit code to expect (0 when not given)
#   # stderr: TEXT         a text that must appear in the game's stderr
# (`# then:` lines are the game's own: it plays them itself.)
# Called with -DFUNPARK=... -DSCENARIO=... -DDATA_DIR=...
#
# A run of a `# each:` file also gets -DEACH_VALUE=V and passes --each V:
# the game's own parser plays that value's run of the file.
cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/ScenarioHeader.cmake)
read_scenario_header("${SCENARIO}" header)
set(extra_args "")
set(expected_exit 0)
set(expected_stderr "")
foreach(comment IN LISTS header)
  if(comment MATCHES "^[ \t]*args:(.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra_args ${more})
  elseif(comment MATCHES "^[ \t]*exit:[ \t]*([0-9]+)[ \t]*$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(comment MATCHES "^[ \t]*stderr:[ \t]*(.*[^ \t])[ \t]*$")
    list(APPEND expected_stderr "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

set(each_args "")
if(DEFINED EACH_VALUE)
  set(each_args --each "${EACH_VALUE}")
endif()

# Plays FILE headless on the data dir; `code` and `errors` come back.
function(play_scenario file)
  execute_process(
    COMMAND "${FUNPARK}" --headless --script "${file}" --data-dir "${DATA_DIR}" ${ARGN}
    RESULT_VARIABLE run_code
    ERROR_VARIABLE run_errors
    OUTPUT_VARIABLE run_output)
  message("${run_output}${run_errors}")
  set(code "${run_code}" PARENT_SCOPE)
  set(errors "${run_errors}" PARENT_SCOPE)
endfunction()

play_scenario("${SCENARIO}" ${each_args} ${extra_args})

if(NOT "${code}" STREQUAL "${expected_exit}")
  message(FATAL_ERROR "${SCENARIO}: exit code ${code}, expected ${expected_exit}")
endif()
foreach(text IN LISTS expected_stderr)
  string(FIND "${errors}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SCENARIO}: stderr does not contain \"${text}\"")
  endif()
endforeach()
