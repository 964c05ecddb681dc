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

# brindlemark_test(<folder> DEPS <targets>... [ON_INSTRUMENT_CLOCK <gtest filter>])
# One test binary per folder of tests/, holding every test source below it; each GoogleTest
# case is its own CTest test. Tests run on the offscreen Qt platform with the data they write
# kept under the build folder. The cases ON_INSTRUMENT_CLOCK names run the simulated instrument
# against the real clock: they take one lock, so no two of them share the machine at a time
# (the rest still run in parallel beside them).
function(brindlemark_test folder)
  cmake_parse_arguments(A "" "ON_INSTRUMENT_CLOCK" "DEPS" ${ARGN})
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
  if(A_ON_INSTRUMENT_CLOCK)
    gtest_discover_tests(test_${name}
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${A_ON_INSTRUMENT_CLOCK}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RESOURCE_LOCK instrument_clock)
    if(NOT A_ON_INSTRUMENT_CLOCK STREQUAL "*")
      gtest_discover_tests(test_${name}
        DISCOVERY_TIMEOUT 60
        TEST_FILTER "-${A_ON_INSTRUMENT_CLOCK}"
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  else()
    gtest_discover_tests(test_${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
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
