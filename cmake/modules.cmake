# Helpers that make a gauge module, a simulator module and a module's test executable.
#
# A gauge module is a MODULE library named <name>.gau with hidden visibility: it
# exports only what the simulator looks up (Linkage, ImportTable). Each module
# compiles in its own copy of gaugekit, so each has its own globals, as each DLL
# has in the simulator.

set(GAUGEKIT_DIR ${PROJECT_SOURCE_DIR}/gaugekit)
file(GLOB GAUGEKIT_SOURCES CONFIGURE_DEPENDS ${GAUGEKIT_DIR}/*.cpp ${GAUGEKIT_DIR}/logic/*.cpp)

# add_gauge_module(<name> SOURCES ... [LIBS ...] [FILE_NAME <file>] [DEST <dir below simroot>])
function(add_gauge_module name)
  cmake_parse_arguments(GM "" "FILE_NAME;DEST;SUFFIX" "SOURCES;LIBS" ${ARGN})
  if(NOT GM_SUFFIX)
    set(GM_SUFFIX ".gau")
  endif()
  if(NOT GM_DEST)
    set(GM_DEST "gauges")
  endif()
  add_library(${name} MODULE ${GM_SOURCES} ${GAUGEKIT_SOURCES})
  target_link_libraries(${name} PRIVATE gaugekit_headers ${GM_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX "${GM_SUFFIX}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${SIMROOT_DIR}/${GM_DEST})
  if(GM_FILE_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${GM_FILE_NAME})
  endif()
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  add_dependencies(simroot_layout ${name})
endfunction()

# add_module_test(<name> SOURCES ... [LIBS ...]): one test executable for one
# module folder. The module's own sources are compiled in beside gaugekit, so the
# test drives the module's globals in its own process.
function(add_module_test name)
  cmake_parse_arguments(MT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${MT_SOURCES})
  target_link_libraries(${name} PRIVATE ${MT_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
    PROPERTIES ENVIRONMENT "SIMROOT=${SIMROOT_DIR}")
endfunction()

# add_scenario(<file>): runs one scenario script under ctest. A script that writes
# into the simulator folder (its `addon` lines) runs on a copy that flightsim
# makes for itself, so the scripts running beside it see the folder as the build
# laid it out.
function(add_scenario script)
  get_filename_component(stem ${script} NAME_WE)
  add_test(NAME scenario.${stem}
    COMMAND flightsim --root ${SIMROOT_DIR} --script ${script} --out ${CMAKE_BINARY_DIR}/scenario-out/${stem})
  # A script that serves the programs beside the simulator does so on a socket of its own.
  set_tests_properties(scenario.${stem} PROPERTIES ENVIRONMENT "FS98MAIN_SOCKET=${CMAKE_BINARY_DIR}/FS98MAIN-${stem}.sock")
  # A whole flight is hours of frames; the sanitizers make each frame several times
  # dearer, so such a tree gives a scenario more than the default five minutes.
  if(SANITIZE)
    set_tests_properties(scenario.${stem} PROPERTIES TIMEOUT 1200)
  endif()
endfunction()
