# Engine benchmarks: the delayed-sequence scheduler, and the headless
# workload that measures a whole busy frame.
add_executable(bench_sequence ${CMAKE_CURRENT_LIST_DIR}/bench_sequence.cpp)
target_link_libraries(bench_sequence PRIVATE platform_core benchmark::benchmark)

add_executable(workload ${CMAKE_CURRENT_LIST_DIR}/workload.cpp)
target_link_libraries(workload PRIVATE platform_core)

foreach(bench_target IN ITEMS bench_sequence workload)
    set_target_properties(${bench_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    funpark_warnings(${bench_target})
endforeach()
