# Benchmarks of the store and the analytics service; included by the top
# level, which adds the platform libraries first.

add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp)
target_link_libraries(bench_store PRIVATE platform_store benchmark::benchmark)

add_executable(bench_analytics ${CMAKE_CURRENT_LIST_DIR}/bench_analytics.cpp)
target_link_libraries(bench_analytics PRIVATE platform_services benchmark::benchmark)

foreach(bench_target IN ITEMS bench_store bench_analytics)
    set_target_properties(${bench_target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    if(COMMAND funpark_warnings)
        funpark_warnings(${bench_target})
    endif()
endforeach()
