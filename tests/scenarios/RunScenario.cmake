# Plays one scenario file as `funpark --headless --script FILE --data-dir
# DIR`, in a data dir made empty for this run; the game's exit code is the
# test's. Called with -DFUNPARK=... -DSCENARIO=... -DDATA_DIR=...
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${FUNPARK}" --headless --script "${SCENARIO}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE code)
if(NOT "${code}" STREQUAL "0")
  message(FATAL_ERROR "${SCENARIO}: exit code ${code}")
endif()
