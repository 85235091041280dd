# Helpers shared by the folders' CMakeLists.

# Test programs are made only with BUILD_TESTING (on by default); a folder
# puts what else its tests need inside if(BUILD_TESTING).

# GoogleTest built from Debian's sources (/usr/src/googletest) with the
# project's compiler, for a cross-build where no GoogleTest package fits; it
# names its targets as find_package(GTest) does (GTest::gtest_main,
# GTest::gmock). Called before the project's warning options, which
# GoogleTest's own sources need not meet.
macro(orvel_googletest_from_source)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endmacro()

# orvel_gtest(NAME src... [LIBS lib...]): a GoogleTest program for pure logic.
function(orvel_gtest name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    # A test of the platform pieces needs Qt: left out of a build without it.
    if(NOT ORVEL_QT AND ("orvel_platform" IN_LIST ARG_LIBS OR "orvel_gui" IN_LIST ARG_LIBS))
        return()
    endif()
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEL_TEST_BIN_DIR})
    target_link_libraries(${name} PRIVATE orvel_core GTest::gtest_main GTest::gmock ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        ORVEL_FIXTURES_DIR="${ORVEL_FIXTURES_DIR}"
        ORVEL_APP_DIR="${ORVEL_APP_DIR}")
    if(CMAKE_CROSSCOMPILING)
        # Under an emulator each start costs: one test for the whole program.
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 120)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# orvel_qtest(NAME src... [LIBS lib...]): a Qt Test program (windows, widgets,
# serial I/O), run headless. Left out of a build without Qt.
function(orvel_qtest name)
    if(NOT BUILD_TESTING OR NOT ORVEL_QT)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEL_TEST_BIN_DIR}
                                             AUTOMOC ON)
    target_link_libraries(${name} PRIVATE orvel_gui Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        ORVEL_FIXTURES_DIR="${ORVEL_FIXTURES_DIR}"
        ORVEL_APP_DIR="${ORVEL_APP_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
endfunction()

# orvel_benchmark(NAME src... [LIBS lib...]): a benchmark program beside the
# tests, built with ORVEL_BENCHMARKS=ON. Linked with Google Benchmark unless
# NO_HARNESS (a program that times whole processes itself).
function(orvel_benchmark name)
    if(NOT ORVEL_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "NO_HARNESS" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEL_TEST_BIN_DIR})
    if(NOT ARG_NO_HARNESS)
        target_link_libraries(${name} PRIVATE benchmark::benchmark)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# orvel_fuzzer(NAME src...): a libFuzzer target over the pure logic. Built only
# with ORVEL_FUZZERS=ON (clang); the targets are made once every folder has
# added its sources to orvel_core.
function(orvel_fuzzer name)
    if(ORVEL_FUZZERS)
        set(srcs)
        foreach(s ${ARGN})
            get_filename_component(abs ${s} ABSOLUTE)
            list(APPEND srcs ${abs})
        endforeach()
        set_property(GLOBAL APPEND PROPERTY ORVEL_FUZZERS_LIST "${name}")
        set_property(GLOBAL PROPERTY ORVEL_FUZZER_SRCS_${name} "${srcs}")
    endif()
endfunction()

function(orvel_finish_fuzzers)
    if(NOT ORVEL_FUZZERS)
        return()
    endif()
    get_target_property(core_srcs orvel_core SOURCES)
    add_library(orvel_core_fuzz STATIC ${core_srcs})
    target_include_directories(orvel_core_fuzz PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(orvel_core_fuzz PRIVATE -fsanitize=fuzzer-no-link)
    get_property(names GLOBAL PROPERTY ORVEL_FUZZERS_LIST)
    foreach(name ${names})
        get_property(srcs GLOBAL PROPERTY ORVEL_FUZZER_SRCS_${name})
        add_executable(${name} ${srcs})
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                 ${CMAKE_BINARY_DIR}/fuzz)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE orvel_core_fuzz)
    endforeach()
endfunction()
