# Start-up, phase by phase, in a window and headless: a plain program that
# starts itself afresh for every round; run by hand under Xvfb.
add_executable(startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_link_libraries(startup PRIVATE funpark_desktop_app)
set_target_properties(startup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
funpark_warnings(startup)
