# The comment lines at the top of a scenario file, up to its first command,
# each as the text after its '#'. Both the test registration and the runner
# read their top-comment settings from here.
function(read_scenario_header file out)
  file(STRINGS "${file}" lines)
  set(header "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#(.*)$")
      break()
    endif()
    list(APPEND header "${CMAKE_MATCH_1}")
  endforeach()
  set(${out} "${header}" PARENT_SCOPE)
endfunction()
