# One CTest test for each GoogleTest suite of a program, where
# gtest_discover_tests makes one for each case: the program starts once for a
# suite, not once for each of its cases. Under the sanitizers a start takes a
# third of a second, which hundreds of cases of a millisecond each would pay
# again and again. gtest's output names the case that failed.
#   pbv_gtest_suites(TARGET PREFIX LABEL [ENVIRONMENT VAR=VALUE])
# The suites are listed after each build of the program.
function(pbv_gtest_suites target prefix label)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "ENVIRONMENT" "")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D PREFIX=${prefix} -D LABEL=${label}
      -D ENVIRONMENT=${arg_ENVIRONMENT} -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D OUTPUT=${list_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuitesList.cmake
    VERBATIM)
  file(WRITE ${include_file} "if(EXISTS \"${list_file}\")\n  include(\"${list_file}\")\nelse()\n"
    "  add_test(${prefix}NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
