# Tests, benchmarks and fuzz targets.
find_package(GTest REQUIRED)
include(GoogleTest)

add_custom_target(thread_tests)
add_custom_target(benchmarks)
add_custom_target(fuzzers)

# ortiva_test(<name> [THREADS] SOURCES ... LIBRARIES ...)
# THREADS marks tests that use threads but no codec; they also run under ThreadSanitizer.
function(ortiva_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADS" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/tests)
    # Test bodies gain nothing from the optimizer and are most of the build time with it.
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE test_main ${arg_LIBRARIES})

    set(label plain)
    if(arg_THREADS)
        set(label threads)
        add_dependencies(thread_tests ${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${label})
endfunction()

# ortiva_benchmark(<name> SOURCES ... LIBRARIES ...) makes bin/bench/<name>, which scripts/bench runs.
function(ortiva_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/bench)
    target_link_libraries(${name} PRIVATE benchmark::benchmark test_sandbox ${arg_LIBRARIES})
    add_dependencies(benchmarks ${name})
endfunction()

# ortiva_fuzzer(<name> SOURCES ... LIBRARIES ...) makes bin/fuzz/<name>, and a test that replays the
# inputs kept in fuzz/inputs/<name>.
function(ortiva_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(fuzz_${name} ${arg_SOURCES})
    set_target_properties(fuzz_${name} PROPERTIES
        OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/fuzz)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE test_sandbox ${arg_LIBRARIES})
    add_dependencies(fuzzers fuzz_${name})

    file(GLOB inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/inputs/${name}/*)
    if(NOT inputs)
        message(FATAL_ERROR "fuzz/inputs/${name} holds no input to replay")
    endif()
    add_test(NAME FuzzReplay.${name} COMMAND fuzz_${name} ${inputs})
endfunction()
