# Frame time of the play scene in a real window at each quality level; a
# plain program to run by hand under Xvfb (or SDL_VIDEODRIVER=offscreen).
add_executable(frame_time ${CMAKE_CURRENT_LIST_DIR}/frame_time.cpp)
target_link_libraries(frame_time PRIVATE funpark_desktop_app)
set_target_properties(frame_time PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
funpark_warnings(frame_time)

# Two pictures compared pixel by pixel (screenshots before and after a
# change to the renderer).
add_executable(picture_diff ${CMAKE_CURRENT_LIST_DIR}/picture_diff.cpp)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(picture_diff PRIVATE PkgConfig::STB)
set_target_properties(picture_diff PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
funpark_warnings(picture_diff)

# A picture of frame N drawn on a fixed step, to compare renderers by.
add_executable(still ${CMAKE_CURRENT_LIST_DIR}/still.cpp)
target_link_libraries(still PRIVATE funpark_desktop_app)
set_target_properties(still PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
funpark_warnings(still)
