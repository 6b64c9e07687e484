# One way to register each kind of test. Every test in tests/ is registered
# through one of these, so that what all tests of a kind share (how they run,
# their platform, their time limit, how they are skipped) is written once.
find_package(GTest REQUIRED)
include(GoogleTest)

# zeptra_gtest(TARGET SOURCES file... LINKS library...)
# A GoogleTest program; every TEST in it is a ctest test of its own, named
# Suite.Test as GoogleTest names it.
function(zeptra_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINKS} zeptra_warnings GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# zeptra_qt_test(GROUP PROGRAM SOURCES file... LINKS library... [DEFINITIONS name=value...]
#                [NEEDS target...] [OWN_FOLDER] [ENVIRONMENT name=value...])
# A Qt Test program PROGRAM.cpp (with SOURCES beside it), the test GROUP.PROGRAM,
# on the offscreen platform with five minutes to run. NEEDS: programs it
# runs, built first. OWN_FOLDER: for a program that shows the recorder's
# window, which reads its settings file from beside the executable: the
# program is built into a folder of its own and runs there, with a home of its
# own (Qt keeps the save dialog's history in the user's configuration folder,
# which a test run must leave alone) and the desktop's fonts, so that tests
# running side by side share neither.
function(zeptra_qt_test group program)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_FOLDER" "" "SOURCES;LINKS;DEFINITIONS;NEEDS;ENVIRONMENT")
  add_executable(${program} ${program}.cpp ${arg_SOURCES})
  set_target_properties(${program} PROPERTIES AUTOMOC ON)
  target_link_libraries(${program} PRIVATE ${arg_LINKS} zeptra_warnings Qt6::Test)
  if(arg_DEFINITIONS)
    target_compile_definitions(${program} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_NEEDS)
    add_dependencies(${program} ${arg_NEEDS})
  endif()
  set(environment QT_QPA_PLATFORM=offscreen)
  if(arg_OWN_FOLDER)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${program})
    set(home ${folder}/home)
    file(MAKE_DIRECTORY ${home}/.config)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
    add_test(NAME ${group}.${program} COMMAND ${program} WORKING_DIRECTORY ${folder})
    list(APPEND environment QT_QPA_FONTDIR=/usr/share/fonts ${arg_ENVIRONMENT} HOME=${home}
      XDG_CONFIG_HOME=${home}/.config)
  else()
    add_test(NAME ${group}.${program} COMMAND ${program})
    list(APPEND environment ${arg_ENVIRONMENT})
  endif()
  set_tests_properties(${group}.${program} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()

# zeptra_script_test(NAME SCRIPT [ARGS arg...] [TIMEOUT seconds] [NO_SKIP]
#                    [RUN_SERIAL reason] [RESOURCE_LOCK lock] [FIXTURES_SETUP fixture]
#                    [FIXTURES_REQUIRED fixture] [COMMAND_EXPAND_LISTS])
# A bash (.sh) or Python (.py) script of this folder run with ARGS. A script
# that cannot run here (its program is not installed, it needs root) exits
# with 77 and is reported as skipped; NO_SKIP is for a check that has nothing
# to skip, where 77 is a failure like any other. RUN_SERIAL takes the reason
# the test must run alone. Without TIMEOUT, ctest's own limit holds.
function(zeptra_script_test name script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_SKIP;COMMAND_EXPAND_LISTS"
    "TIMEOUT;RUN_SERIAL;RESOURCE_LOCK;FIXTURES_SETUP;FIXTURES_REQUIRED" "ARGS")
  if(script MATCHES "\\.py$")
    set(interpreter python3)
  elseif(script MATCHES "\\.sh$")
    set(interpreter bash)
  else()
    message(FATAL_ERROR "${name}: ${script} is neither a .sh nor a .py script")
  endif()
  set(expand "")
  if(arg_COMMAND_EXPAND_LISTS)
    set(expand COMMAND_EXPAND_LISTS)
  endif()
  add_test(NAME ${name} COMMAND ${interpreter} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${arg_ARGS} ${expand})
  set(properties "")
  if(DEFINED arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(DEFINED arg_RUN_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  foreach(property RESOURCE_LOCK FIXTURES_SETUP FIXTURES_REQUIRED)
    if(DEFINED arg_${property})
      list(APPEND properties ${property} ${arg_${property}})
    endif()
  endforeach()
  if(NOT arg_NO_SKIP)
    list(APPEND properties SKIP_RETURN_CODE 77)
  endif()
  if(properties)
    set_tests_properties(${name} PROPERTIES ${properties})
  endif()
endfunction()
