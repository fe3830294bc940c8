# One physics step of a park-sized world.
add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp)
target_link_libraries(bench_physics PRIVATE platform_physics benchmark::benchmark)
set_target_properties(bench_physics PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
if(COMMAND funpark_warnings)
    funpark_warnings(bench_physics)
endif()
