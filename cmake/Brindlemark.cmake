# brindlemark_library(<folder> [DEPS <targets>...])
# One static library per folder of src/, named brindlemark_<folder>, built from every
# source file below that folder. Libraries link the lower layers they name in DEPS.
set(BRINDLEMARK_LIBRARIES "" CACHE INTERNAL "")

function(brindlemark_library folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h)$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(brindlemark_${name} STATIC ${srcs})
    target_include_directories(brindlemark_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(brindlemark_${name} PUBLIC ${A_DEPS})
  else()
    # A layer with no sources yet still exists, so the layers above can name it.
    add_library(brindlemark_${name} INTERFACE)
    target_include_directories(brindlemark_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(brindlemark_${name} INTERFACE ${A_DEPS})
  endif()
  set(BRINDLEMARK_LIBRARIES ${BRINDLEMARK_LIBRARIES} brindlemark_${name} CACHE INTERNAL "")
endfunction()

# brindlemark_test(<folder> DEPS <targets>... [ON_INSTRUMENT_CLOCK <gtest filter>]
#                   [ALONE_ON_INSTRUMENT_CLOCK <gtest filter>])
# One test binary per folder of tests/, holding every test source below it; each GoogleTest
# case is its own CTest test. Tests run on the offscreen Qt platform with the data they write
# kept under the build folder. The cases ON_INSTRUMENT_CLOCK names run the simulated instrument
# against the real clock, each on a clock of its own (every case is a process of its own): they
# run in parallel, but each reserves two of ctest's parallel slots (the test's thread, the
# instrument's and the driver's), so a full `ctest -j N` never puts more work on the machine
# than its N cores and their samples keep up with the clock. The cases
# ALONE_ON_INSTRUMENT_CLOCK names (a subset) record so far ahead of real time that the
# program's thread has only a fraction of a second to take each block: they also take one
# lock, so no two of them run at a time, and carry the label ahead_of_real_time, so a slow
# build (the sanitizers') can run them on their own after the rest. They run one after another,
# so they are costed to start first: the rest of the suite fills the other slots meanwhile.
function(brindlemark_test folder)
  cmake_parse_arguments(A "" "ON_INSTRUMENT_CLOCK;ALONE_ON_INSTRUMENT_CLOCK" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${A_DEPS} brindlemark_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    BRINDLEMARK_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  set(env ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(A_ALONE_ON_INSTRUMENT_CLOCK)
    gtest_discover_tests(test_${name}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${A_ALONE_ON_INSTRUMENT_CLOCK}"
      PROPERTIES ${env} PROCESSORS 2 RESOURCE_LOCK instrument_clock LABELS ahead_of_real_time COST 1000)
    set(clock "${A_ON_INSTRUMENT_CLOCK}-${A_ALONE_ON_INSTRUMENT_CLOCK}")
  else()
    set(clock "${A_ON_INSTRUMENT_CLOCK}")
  endif()
  if(A_ON_INSTRUMENT_CLOCK)
    gtest_discover_tests(test_${name}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${clock}"
      PROPERTIES ${env} PROCESSORS 2)
    if(NOT A_ON_INSTRUMENT_CLOCK STREQUAL "*")
      gtest_discover_tests(test_${name}
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "-${A_ON_INSTRUMENT_CLOCK}"
        PROPERTIES ${env})
    endif()
  else()
    gtest_discover_tests(test_${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${env})
  endif()
endfunction()

# brindlemark_bench(<file.cpp> DEPS <targets>...): one benchmark program per file. Benchmarks
# may include the tests' framework-free support headers (tests/support) as "support/...".
function(brindlemark_bench file)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  get_filename_component(stem ${file} NAME_WE)
  add_executable(${stem} ${file})
  target_include_directories(${stem} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${stem} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
