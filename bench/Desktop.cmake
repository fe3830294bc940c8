# Frame time of the play scene in a real window at each quality level; a
# plain program to run by hand under Xvfb (or SDL_VIDEODRIVER=offscreen).
add_executable(frame_time ${CMAKE_CURRENT_LIST_DIR}/frame_time.cpp)
target_link_libraries(frame_time PRIVATE funpark_desktop_app)
set_target_properties(frame_time PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
funpark_warnings(frame_time)
