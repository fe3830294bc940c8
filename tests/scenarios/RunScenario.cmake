# Runs one scenario file: funpark --headless --script FILE --data-dir DIR,
# in a data dir made empty for this run. The comment lines at the top of the
# file may say
#   # args: --fps 30 ...   more command-line options
#   # exit: N              the exit code to expect (0 when not given)
#   # stderr: TEXT         a text that must appear in the game's stderr
# Called with -DFUNPARK=... -DSCENARIO=... -DDATA_DIR=...

file(STRINGS "${SCENARIO}" lines)
set(extra_args "")
set(expected_exit 0)
set(expected_stderr "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*#")
    break()
  endif()
  if(line MATCHES "^[ \t]*#[ \t]*args:(.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra_args ${more})
  elseif(line MATCHES "^[ \t]*#[ \t]*exit:[ \t]*([0-9]+)[ \t]*$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[ \t]*#[ \t]*stderr:[ \t]*(.*[^ \t])[ \t]*$")
    list(APPEND expected_stderr "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

execute_process(
  COMMAND "${FUNPARK}" --headless --script "${SCENARIO}" --data-dir "${DATA_DIR}" ${extra_args}
  RESULT_VARIABLE code
  ERROR_VARIABLE errors
  OUTPUT_VARIABLE output)
message("${output}${errors}")

if(NOT "${code}" STREQUAL "${expected_exit}")
  message(FATAL_ERROR "${SCENARIO}: exit code ${code}, expected ${expected_exit}")
endif()
foreach(text IN LISTS expected_stderr)
  string(FIND "${errors}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SCENARIO}: stderr does not contain \"${text}\"")
  endif()
endforeach()
