# The park: one whole frame with the child walking (every component and the
# physics step), and a load of the scene from nothing.
add_executable(bench_play ${CMAKE_CURRENT_LIST_DIR}/bench_play.cpp)
target_link_libraries(bench_play PRIVATE funpark_scenes benchmark::benchmark)
set_target_properties(bench_play PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
funpark_warnings(bench_play)
